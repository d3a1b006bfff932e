#include "content/ContentLoader.h"

#include "content/MemIStream.h"
#include "platform/core/Cp1250.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringArena.h"
#include "taskmodel/TaskText.h"
#include "taskmodel/TaskTypes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

// The content text is read line by line. A line is cut after 999 bytes (the
// rest of it is dropped, it does not start a new line), a word after 99 bytes,
// and words after the 50th are ignored; every step below reads only the words
// the line kept.
//
// Choices the format leaves open:
// - An item line while no section or category is open, or whose category lies
//   beyond its type's topics (a header in the basic section, a seventh
//   structure), is skipped whole: it stores nothing, adds no picture and
//   changes no parser state.
// - A star group without a word ending in ")" runs to the end of the line.
// - A split position beyond the caption words selects only the words there
//   are; a missing second "$" word gives an empty second picture name.
// - A number word reads as the leading number of the whole word ("12." and
//   "12a" read 12, and so does "12"); a number too large for 32 bits is
//   clamped.

namespace {

constexpr int kMaxWords = 50;
constexpr std::size_t kMaxLineBytes = 999; // a word's place fits 16 bits
constexpr std::size_t kMaxWordBytes = 99;
constexpr char kGapMark = '\x85'; // "…" in code page 1250

// Item kinds.
constexpr unsigned char kWord = 1;
constexpr unsigned char kDefinition = 2;
constexpr unsigned char kChoice = 3;
constexpr unsigned char kTrueFalse = 4;

// Task types, as indices of the task type table.
constexpr int kNoType = -1;
constexpr int kBasic = 0;
constexpr int kWords = 1;
constexpr int kDefinitions = 2;
constexpr int kSentences = 3;
constexpr int kTrueFalseSet = 4;
constexpr int kStructures = 5;

// The easiest items (basic set, level 26 at most) have their own recordings
// with a pause between the two.
constexpr int kEasiestLevelLimit = 26;

AnsiString EasiestRecording(const AnsiString& phrase) {
    return AnsiString(std::string("wav\\_najlatwiejsze\\").append(phrase.View()).append(".wav"));
}

const AnsiString& Keyword(int type) {
    static const std::array<AnsiString, kTaskTypeCount> keywords = [] {
        std::array<AnsiString, kTaskTypeCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = AnsiString::FromUtf8(kTaskTypes[i].keyword);
        }
        return out;
    }();
    return keywords[static_cast<std::size_t>(type)];
}

int CategoryIndex(std::string_view word) {
    static const std::array<AnsiString, kCategoryCount> keywords = [] {
        std::array<AnsiString, kCategoryCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = AnsiString::FromUtf8(kCategories[i].keyword);
        }
        return out;
    }();
    const auto it = std::find(keywords.begin(), keywords.end(), word);
    return it == keywords.end() ? -1 : static_cast<int>(it - keywords.begin());
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Where the word starting at `pos` ends: at the first blank after it or at the
// end of the text. Blanks are the space and control characters, which words
// hardly ever hold, so eight bytes at a time are checked for a byte up to the
// space, and only such a byte is looked at on its own.
std::size_t WordEnd(std::string_view text, std::size_t pos) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101U;
        constexpr std::uint64_t kHighBits = 0x8080808080808080U;
        while (pos + sizeof(std::uint64_t) <= text.size()) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, text.data() + pos, sizeof bytes);
            // The high bit of every byte below 0x21 (bytes from 0x80 on give
            // none); a borrow may mark bytes after the first one, never before.
            const std::uint64_t low = (bytes - kOnes * 0x21) & ~bytes & kHighBits;
            if (low == 0) {
                pos += sizeof bytes;
                continue;
            }
            pos += static_cast<std::size_t>(std::countr_zero(low)) / 8;
            if (IsBlank(text[pos])) {
                return pos;
            }
            ++pos; // a control character inside the word
        }
    }
    while (pos < text.size() && !IsBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The words of one line, kept as places in the line. Only the first count
// places are ever set or read, so a line costs no clearing of all fifty.
class Line {
public:
    explicit Line(std::string_view text) : text_(text) {}

    std::string_view operator[](int i) const {
        const Place place = places_[static_cast<std::size_t>(i)];
        return text_.substr(place.start, place.length);
    }
    AnsiString Word(int i) const { return AnsiString((*this)[i]); }
    AnsiString WordWithoutFirst(int i) const {
        return i < count ? AnsiString((*this)[i].substr(1)) : AnsiString();
    }
    void Add(std::size_t start, std::size_t length) {
        places_[static_cast<std::size_t>(count++)] = {static_cast<std::uint16_t>(start),
                                                      static_cast<std::uint16_t>(length)};
    }

    int count = 0;

private:
    struct Place {
        std::uint16_t start;
        std::uint16_t length;
    };
    std::string_view text_;
    std::array<Place, kMaxWords> places_;
};

Line SplitLine(std::string_view text) {
    text = text.substr(0, kMaxLineBytes);
    Line line(text);
    std::size_t pos = 0;
    while (line.count < kMaxWords) {
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            break;
        }
        const std::size_t start = pos;
        pos = WordEnd(text, pos);
        line.Add(start, std::min(pos - start, kMaxWordBytes));
    }
    return line;
}

// A word reads as a number when, without its last character, it begins with
// an optional sign and a digit.
std::optional<int> ReadNumber(std::string_view word) {
    const std::string_view body = word.substr(0, word.size() - 1);
    std::size_t i = body.starts_with('+') || body.starts_with('-') ? 1 : 0;
    if (i >= body.size() || !IsDigit(body[i])) {
        return std::nullopt;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < word.size() && IsDigit(word[i]); ++i) {
        value = std::min(value * 10 + (word[i] - '0'), kLimit);
    }
    if (word.starts_with('-')) {
        return static_cast<int>(-value);
    }
    return static_cast<int>(std::min(value, kLimit - 1));
}

// "1." and "3a" start a group; "3b" to "3z" continue the group before them.
bool ContinuesGroup(std::string_view numberWord) {
    const char last = numberWord.back();
    return last >= 'b' && last <= 'z';
}

// Words are short: a plain loop beats a call into the library's search.
bool Holds(const AnsiString& word, char c) {
    const std::string_view text = word.View();
    return std::any_of(text.begin(), text.end(), [c](char b) { return b == c; });
}

bool IsParenthesised(std::string_view word) {
    return word.starts_with('(') && word.ends_with(')');
}

bool IsPresentationWord(std::string_view word) {
    return !word.starts_with('?') && !word.starts_with('$') && !word.starts_with('*');
}

std::string_view WithoutParentheses(std::string_view word) {
    word.remove_prefix(word.starts_with('(') ? 1 : 0);
    word.remove_suffix(word.ends_with(')') ? 1 : 0);
    return word;
}

// Removes the runs from a word containing "(" up to the next one containing ")".
void DropParenthesisedRuns(StringList& words) {
    bool inRun = false;
    words.RemoveIf([&inRun](const AnsiString& word) {
        inRun = inRun || Holds(word, '(');
        const bool dropped = inRun;
        inRun = inRun && !Holds(word, ')');
        return dropped;
    });
}

// Takes the first occurrence of the tag out of the word; true when there was one.
bool RemoveFirst(std::string& word, std::string_view tag) {
    const std::size_t at = word.find(tag);
    if (at == std::string::npos) {
        return false;
    }
    word.erase(at, tag.size());
    return true;
}

// Marks the words between "<b>" and "</b>" as the sentence's highlight, the
// tags taken out of the words.
void MarkHighlight(SngQuest& task) {
    std::string highlight;
    bool on = false;
    for (std::size_t i = 0; i < task.presentationWords.size(); ++i) {
        const AnsiString& word = task.presentationWords[i];
        bool closes = false;
        // Both tags start with '<': most words are passed by one search.
        if (Holds(word, '<') && (word.Contains("<b>") || word.Contains("</b>"))) {
            std::string text(word.View());
            on = RemoveFirst(text, "<b>") || on;
            closes = RemoveFirst(text, "</b>");
            task.presentationWords.Set(i, AnsiString(std::string_view(text)));
        }
        if (on) {
            highlight.append(task.presentationWords[i].View()).append(" ");
        }
        on = on && !closes;
    }
    task.highlight = AnsiString(std::string_view(highlight));
}

AnsiString SpacedWord(std::string_view word) {
    std::string spaced(word);
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    return AnsiString(std::string_view(spaced));
}

AnsiString BeforeGapMark(const AnsiString& name) {
    const std::size_t gap = name.View().find(kGapMark);
    return gap == std::string_view::npos ? name : AnsiString(name.View().substr(0, gap));
}

std::string_view Trimmed(std::string_view v) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!v.empty() && blank(v.front())) {
        v.remove_prefix(1);
    }
    while (!v.empty() && blank(v.back())) {
        v.remove_suffix(1);
    }
    return v;
}

// Equal once trimmed and lower-cased, as Trim and LowerCase would make them.
bool SameText(const AnsiString& a, const AnsiString& b) {
    const std::string_view x = Trimmed(a.View());
    const std::string_view y = Trimmed(b.View());
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return kvr::cp1250::ToLower(static_cast<unsigned char>(p)) ==
               kvr::cp1250::ToLower(static_cast<unsigned char>(q));
    });
}

void AddPicture(SngQuest& task, const AnsiString& name) {
    task.pictureFiles = {PictureFile(name)};
    task.pictureNames = {name};
}

void AddPictures(SngQuest& task, const AnsiString& first, const AnsiString& second) {
    task.pictureFiles = {PictureFile(first), PictureFile(second)};
    task.pictureNames = {first, second};
}

struct Markers {
    int picture = -1;  // first word beginning with "$"
    int phrase = -1;   // last word from position 2 on beginning with "*"
    int question = -1; // last word from position 2 on beginning with "?"
};

class ContentParser {
public:
    ContentParser(std::vector<QuestSet>& questSets, std::vector<AnsiString>& pictureList, std::size_t lines)
        : questSets_(questSets), pictureList_(pictureList) {
        pending_.reserve(lines);
    }

    void HandleLine(std::string_view text);
    // Stores the items still held back; called once the text has ended.
    void Finish();

private:
    void HandleOneWord(std::string_view word);
    void HandleHeader(const Line& line);
    void HandleItem(const Line& line, int n, int number);
    bool HasTopic() const;
    SngQuest& NewItem();

    Markers FindMarkers(const Line& line, int n);
    unsigned char ItemKind(const Line& line, int n) const;
    int SetCaptionWords(SngQuest& task, const Line& line) const;
    void SetPresentationWords(SngQuest& task, const Line& line, int from) const;
    void SetPictures(SngQuest& task, const Line& line, int v, int from);
    void SetChoicePictures(SngQuest& task, const Line& line, int v);
    static AnsiString PictureOfWords(const SngQuest& task, const Line& line, int from);
    void SetPhrases(SngQuest& task, const Line& line, int s) const;
    void SetLevel(SngQuest& task, int number);
    void SetRecordings(SngQuest& task) const;

    std::vector<QuestSet>& questSets_;
    std::vector<AnsiString>& pictureList_;
    int currentType_ = kNoType;
    int currentCategory_ = -1;
    int levelCounter_ = 1;
    int previousNumber_ = -1;
    int truthFlag_ = 0;
    int splitPosition_ = -1;
    StringList groupWords_;
    // The items of the topic being read. They go into the topic's table all at
    // once when another topic starts or the text ends, as growing a table item
    // by item moved every item several times over. It has room for an item a
    // line of the text, and only the room one topic takes is ever touched.
    QuestTopic pending_;
    int pendingType_ = kNoType;
    int pendingCategory_ = -1;
};

void ContentParser::HandleLine(std::string_view text) {
    const Line line = SplitLine(text);
    if (line.count == 0) {
        if (currentType_ == kStructures) {
            ++currentCategory_;
        }
        return;
    }
    if (line.count == 1) {
        HandleOneWord(line[0]);
        return;
    }
    for (int n = 0; n < line.count; ++n) {
        if (const std::optional<int> number = ReadNumber(line[n])) {
            HandleItem(line, n, *number);
            return;
        }
    }
    HandleHeader(line);
}

void ContentParser::HandleOneWord(std::string_view word) {
    if (word == Keyword(kBasic)) {
        currentType_ = kBasic;
        currentCategory_ = 0;
        previousNumber_ = 0;
    } else if (word == Keyword(kTrueFalseSet)) {
        currentType_ = kTrueFalseSet;
        currentCategory_ = 0;
        levelCounter_ = 1;
        previousNumber_ = 0;
        truthFlag_ = 1;
    } else if (word == Keyword(kStructures)) {
        currentType_ = kStructures;
        currentCategory_ = 0;
        previousNumber_ = 0;
    } else if (word == "~") {
        truthFlag_ = 1 - truthFlag_;
    }
}

void ContentParser::HandleHeader(const Line& line) {
    for (const int type : {kWords, kDefinitions, kSentences}) {
        if (line[0] == Keyword(type)) {
            currentType_ = type;
        }
    }
    groupWords_.clear();
    levelCounter_ = 1;
    previousNumber_ = -1;
    currentCategory_ = CategoryIndex(line[1]);
    if (currentType_ < 0 || currentCategory_ < 0) {
        MessageBox("!", "!");
    }
}

bool ContentParser::HasTopic() const {
    return currentType_ >= 0 && currentType_ < kTaskTypeCount && currentCategory_ >= 0 &&
           currentCategory_ < kTaskTypes[static_cast<std::size_t>(currentType_)].topics;
}

// The steps run in this order on purpose: the question depends on the kind
// and the first picture name, and a renumbering resets the truth flag before
// a true/false item takes its correct position.
void ContentParser::HandleItem(const Line& line, int n, int number) {
    if (!HasTopic()) {
        return;
    }
    const Markers markers = FindMarkers(line, n);
    SngQuest& task = NewItem();
    task.kind = ItemKind(line, n);
    if (n > 0) {
        groupWords_.clear();
        groupWords_.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            groupWords_.push_back(line.Word(i));
        }
    }
    const int k = SetCaptionWords(task, line);
    SetPresentationWords(task, line, n + k);
    if (task.kind == kChoice) {
        MarkHighlight(task);
        DropParenthesisedRuns(task.presentationWords);
    }
    SetPictures(task, line, markers.picture, n + k);
    if (task.kind == kDefinition || task.kind == kTrueFalse) {
        // The presentation words came without them (SetPresentationWords).
        task.captionWords.RemoveIf([](const AnsiString& word) { return IsParenthesised(word.View()); });
    }
    SetPhrases(task, line, markers.phrase);
    task.question = markers.question >= 0 ? SpacedWord(line[markers.question].substr(1)) : QuestionText(task);
    task.continues = ContinuesGroup(line[n]) ? 1 : 0;
    SetLevel(task, number);
    task.taskType = currentType_;
    task.category = currentCategory_;
    SetRecordings(task);
}

// Every item line that has a topic is stored, so it is built in place.
SngQuest& ContentParser::NewItem() {
    if (currentType_ != pendingType_ || currentCategory_ != pendingCategory_) {
        Finish();
        pendingType_ = currentType_;
        pendingCategory_ = currentCategory_;
    }
    return pending_.emplace_back();
}

void ContentParser::Finish() {
    if (pending_.empty()) {
        return;
    }
    QuestTopic& topic =
        questSets_[static_cast<std::size_t>(pendingType_)][static_cast<std::size_t>(pendingCategory_)];
    // A topic met for the first time takes exactly its items; one met again
    // later grows geometrically, never by exactly the new items.
    if (topic.empty()) {
        topic.reserve(pending_.size());
    }
    topic.insert(topic.end(), std::make_move_iterator(pending_.begin()),
                 std::make_move_iterator(pending_.end()));
    pending_.clear();
}

Markers ContentParser::FindMarkers(const Line& line, int n) {
    Markers markers;
    for (int i = 0; i < line.count; ++i) {
        const std::string_view word = line[i];
        if (word.starts_with('$') && markers.picture < 0) {
            markers.picture = i;
        }
        if (word.starts_with('*') && i >= 2) {
            markers.phrase = i;
        }
        if (word.starts_with('?') && i >= 2) {
            markers.question = i;
        }
        if (word == "#" && n > 0) {
            splitPosition_ = i;
        }
    }
    return markers;
}

unsigned char ContentParser::ItemKind(const Line& line, int n) const {
    unsigned char kind = kDefinition;
    if (currentType_ == kWords || (n == 0 && !line[1].starts_with('*') && groupWords_.empty())) {
        kind = kWord;
    }
    if (currentType_ == kSentences ||
        (splitPosition_ > 0 && (currentType_ == kBasic || currentType_ == kStructures))) {
        kind = kChoice;
    }
    if (currentType_ == kTrueFalseSet) {
        kind = kTrueFalse;
    }
    return kind;
}

// Returns k: the presentation words start k words after the number word.
int ContentParser::SetCaptionWords(SngQuest& task, const Line& line) const {
    int k = 1;
    if (line[1].starts_with('*')) {
        int last = line.count - 1;
        for (int i = 1; i < line.count; ++i) {
            if (line[i].ends_with(')')) {
                last = i;
                break;
            }
        }
        for (int i = 1; i <= last; ++i) {
            std::string_view word = line[i];
            word.remove_prefix(i == 1 ? 1 : 0);
            word.remove_suffix(i == last && word.ends_with(')') ? 1 : 0);
            task.captionWords.push_back(AnsiString(word));
        }
        k = last + 1;
    } else {
        task.captionWords = groupWords_;
    }
    if (task.kind == kTrueFalse) {
        static const StringList answers = {"PRAWDA"_a, "FAŁSZ"_a};
        task.captionWords = answers;
    }
    return k;
}

// Items other than choices lose their words in parentheses once their
// pictures are named, so those words are never stored: a word item's picture
// is named from the line (PictureOfWords).
void ContentParser::SetPresentationWords(SngQuest& task, const Line& line, int from) const {
    const bool keepParenthesised = task.kind == kChoice;
    const auto kept = [&](std::string_view word) {
        return IsPresentationWord(word) && (keepParenthesised || !IsParenthesised(word));
    };
    std::size_t count = 0;
    for (int i = from; i < line.count; ++i) {
        count += kept(line[i]) ? 1U : 0U;
    }
    task.presentationWords.reserve(count);
    for (int i = from; i < line.count; ++i) {
        if (kept(line[i])) {
            task.presentationWords.push_back(line.Word(i));
        }
    }
    if (task.kind == kWord) {
        task.captionWords = task.presentationWords;
    }
}

void ContentParser::SetPictures(SngQuest& task, const Line& line, int v, int from) {
    if (task.kind == kChoice) {
        SetChoicePictures(task, line, v);
    } else if (task.kind == kTrueFalse) {
        static const StringList names = {"_plus", "_minus"};
        static const StringList files = {PictureFile(names[0]), PictureFile(names[1])};
        if (v >= 0) {
            AddPictures(task, line.WordWithoutFirst(v), line.WordWithoutFirst(v + 1));
        } else {
            task.pictureNames = names;
            task.pictureFiles = files;
        }
    } else {
        AnsiString name;
        if (v >= 0) {
            name = line.WordWithoutFirst(v);
        } else if (task.kind == kWord) {
            name = PictureOfWords(task, line, from);
        } else {
            name = JoinCaptionWords(task, 0);
        }
        AddPicture(task, BeforeGapMark(name));
        pictureList_.push_back(task.pictureFiles[0]);
    }
}

// What JoinCaptionWords (task, 0) gives for a word item, whose caption words
// are its presentation words with those in parentheses still among them.
AnsiString ContentParser::PictureOfWords(const SngQuest& task, const Line& line, int from) {
    std::array<std::string_view, kMaxWords> parts{};
    std::size_t count = 0;
    for (int i = from; i < line.count; ++i) {
        if (IsPresentationWord(line[i])) {
            parts[count++] = WithoutParentheses(line[i]);
        }
    }
    // One word names its own picture: the string is shared when it is one.
    if (count == 1 && task.presentationWords.size() == 1 && task.presentationWords[0] == parts[0]) {
        return task.presentationWords[0];
    }
    return AnsiString::Join(std::span(parts).first(count), "_");
}

void ContentParser::SetChoicePictures(SngQuest& task, const Line& line, int v) {
    if (v >= 0) {
        AddPictures(task, line.WordWithoutFirst(v), line.WordWithoutFirst(v + 1));
    } else {
        AddPictures(task, JoinCaptionWords(task, -splitPosition_), JoinCaptionWords(task, splitPosition_));
    }
    pictureList_.insert(pictureList_.end(), task.pictureFiles.begin(), task.pictureFiles.end());
    const auto count = static_cast<int>(task.captionWords.size());
    const AnsiString first = JoinPlainWords(task.captionWords, 0, splitPosition_);
    const AnsiString second = JoinPlainWords(task.captionWords, splitPosition_ + 1, count);
    task.captionWords = {first, second};
    task.correctPosition = -1;
    if (SameText(first, task.highlight)) {
        task.correctPosition = 1;
    }
    if (SameText(second, task.highlight)) {
        task.correctPosition = 2;
    }
}

void ContentParser::SetPhrases(SngQuest& task, const Line& line, int s) const {
    const AnsiString text = s >= 0 ? line.WordWithoutFirst(s) : JoinPresentationWords(task);
    task.phrase1 = text;
    const std::size_t gap = line[1].find(kGapMark);
    if (gap == std::string_view::npos) {
        return;
    }
    task.phrase1 = AnsiString(line[1].substr(0, gap));
    task.phrase2 = text;
    if (!task.presentationWords.empty()) {
        std::string unmarked(task.presentationWords.front().View());
        std::erase(unmarked, kGapMark);
        task.presentationWords.Set(0, AnsiString(std::string_view(unmarked)));
    }
}

// A number lower than the previous one, or the same one again without a
// continuation letter, starts the next level.
void ContentParser::SetLevel(SngQuest& task, int number) {
    if (number < previousNumber_ || (number == previousNumber_ && task.continues == 0)) {
        ++levelCounter_;
        truthFlag_ = 1;
    }
    if (task.kind == kTrueFalse) {
        task.correctPosition = truthFlag_ == 1 ? 1 : 2;
    }
    previousNumber_ = number;
    task.level = levelCounter_;
}

void ContentParser::SetRecordings(SngQuest& task) const {
    if (task.taskType == kBasic && task.category == 0 && task.level <= kEasiestLevelLimit) {
        static const AnsiString pause = "wav\\_najlatwiejsze\\_pause.wav";
        static const AnsiString withoutPhrase = EasiestRecording(AnsiString());
        task.recording1 = EasiestRecording(task.phrase1);
        task.recording2 = task.phrase2.IsEmpty() ? withoutPhrase : EasiestRecording(task.phrase2);
        task.pauseRecording = pause;
    } else {
        static const AnsiString withoutPhrase = RecordingFile(AnsiString());
        task.recording1 = RecordingFile(task.phrase1);
        task.recording2 = task.phrase2.IsEmpty() ? withoutPhrase : RecordingFile(task.phrase2);
    }
}

bool HasItems(const std::vector<QuestSet>& questSets) {
    return std::any_of(questSets.begin(), questSets.end(), [](const QuestSet& set) {
        return std::any_of(set.begin(), set.end(), [](const QuestTopic& topic) { return !topic.empty(); });
    });
}

void PrepareTables(std::vector<QuestSet>& questSets) {
    questSets.assign(kTaskTypeCount, QuestSet());
    for (std::size_t type = 0; type < questSets.size(); ++type) {
        questSets[type].resize(static_cast<std::size_t>(kTaskTypes[type].topics));
    }
}

} // namespace

int LoadContentText(RESDATFILE& container, std::vector<QuestSet>& questSets,
                    std::vector<AnsiString>& pictureList, const ContentLog& log) {
    if (container.FindEntry(kContentTextName) < 0) {
        pictureList.clear();
        PrepareTables(questSets);
        log("Wystąpił błąd przy ładowaniu zasobów."_a);
        return 1;
    }
    log("Rozpoczęcie ładowania zasobów."_a);
    const memistream text(container, kContentTextName);
    ParseContentText(std::string_view(text.buffer.data(), text.buffer.size()), questSets, pictureList, log);
    log("Ładowanie zasobów zakończone pomyślnie."_a);
    return 0;
}

void ParseContentText(std::string_view text, std::vector<QuestSet>& questSets,
                      std::vector<AnsiString>& pictureList, const ContentLog& log) {
    pictureList.clear();
    PrepareTables(questSets);
    // The tables' thousands of short texts live and die together.
    const StringArena arena;
    ContentParser parser(questSets, pictureList,
                         static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        parser.HandleLine(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    parser.Finish();
    if (!HasItems(questSets)) {
        // The module still starts: every training then ends at once.
        static const AnsiString noItems = "Tekst zasobów nie zawiera żadnego zadania."_a;
        log(noItems);
    }
}

AnsiString JoinPlainWords(std::span<const AnsiString> words, int start, int end) {
    start = std::max(start, 0);
    end = std::min(end, static_cast<int>(words.size()));
    std::string out;
    bool inRun = false;
    for (int i = start; i < end; ++i) {
        const AnsiString& word = words[static_cast<std::size_t>(i)];
        const bool opens = Holds(word, '(');
        const bool closes = Holds(word, ')');
        if (inRun || opens || closes) {
            inRun = (inRun || opens) && !closes;
            continue;
        }
        if (i != start) {
            out += ' ';
        }
        out += word.View();
    }
    return AnsiString(std::string_view(out));
}

AnsiString UnderscoresToSpaces(const AnsiString& text) {
    return SpacedWord(text.View());
}
