#include "studio/ContentTextWriter.h"

#include "studio/StudioError.h"
#include "studio/StudioWork.h"
#include "studio/TextRules.h"

#include "platform/core/AnsiString.h"
#include "platform/core/Cp1250.h"
#include "taskmodel/TaskTypes.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include <QString>

namespace studio {
namespace {

std::vector<std::string> Parts(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> parts;
    for (std::string part; in >> part;) {
        parts.push_back(part);
    }
    return parts;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : separator) + part;
    }
    return out;
}

std::string Lower(const std::string& cp1250) {
    return AnsiString::LowerCaseOf(cp1250).Bytes();
}

[[noreturn]] void Refuse(const StudioItem& item, std::size_t index, const std::string& problem) {
    throw StudioError("„" + ItemTitle(item) + "”: " + problem, static_cast<int>(index));
}

class ItemCheck {
public:
    ItemCheck(const StudioItem& item, std::size_t index) : item_(item), index_(index) {}

    void Word(const std::string& text, const char* what) const {
        if (auto problem = WordProblem(text)) {
            Refuse(item_, index_, std::string(what) + ": " + *problem);
        }
    }
    void Text(const std::string& text, const char* what) const {
        if (auto problem = TextProblem(text)) {
            Refuse(item_, index_, std::string(what) + ": " + *problem);
        }
    }
    void Question() const {
        if (!item_.question.empty()) {
            if (auto problem = QuestionProblem(item_.question)) {
                Refuse(item_, index_, "pytanie: " + *problem);
            }
        }
    }
    void Fields() const {
        if (HasCategory(item_.kind) && (item_.category < 0 || item_.category >= kCategoryCount)) {
            Refuse(item_, index_, "nieznana kategoria");
        }
        if (!HasCategory(item_.kind) && (item_.level < kLowestLevel || item_.level > kHighestLevel)) {
            Refuse(item_, index_,
                   "poziom " + std::to_string(item_.level) + " spoza zakresu 1–" +
                       std::to_string(kHighestLevel));
        }
        switch (item_.kind) {
        case ItemKind::BasicWord:
        case ItemKind::CategoryWord:
            Word(item_.word, "słowo");
            break;
        case ItemKind::Definition:
            Word(item_.word, "słowo");
            Text(item_.text, "definicja");
            break;
        case ItemKind::Sentence:
            Word(item_.alternative1, "pierwsza możliwość");
            Word(item_.alternative2, "druga możliwość");
            for (std::string picture : PictureNamesOf(item_)) {
                std::replace(picture.begin(), picture.end(), '_', ' ');
                Word(picture, "nazwa obrazka");
            }
            // The module finds its pictures without regard to letter case:
            // two names that differ in nothing else are one picture.
            if (const std::vector<std::string> pictures = PictureNamesOf(item_);
                MediaKey(pictures[0]) == MediaKey(pictures[1])) {
                Refuse(item_, index_,
                       "obie możliwości mają ten sam obrazek „" + pictures[0] +
                           "”; nadaj im obrazki o różnych nazwach");
            }
            Text(item_.text, "zdanie");
            if (item_.correct != 1 && item_.correct != 2) {
                Refuse(item_, index_, "właściwa odpowiedź to pierwsza albo druga możliwość");
            }
            break;
        case ItemKind::TrueFalse:
            Text(item_.text, "zdanie");
            break;
        }
        Question();
    }

private:
    const StudioItem& item_;
    std::size_t index_;
};

std::string Cp(const std::string& utf8) {
    return *kvr::cp1250::FromUtf8Exact(utf8);
}

std::string Spaced(const std::string& utf8) {
    return Joined(Parts(Cp(utf8)), " ");
}

std::string QuestionMarker(const StudioItem& item) {
    return item.question.empty() ? "" : " ?" + Joined(Parts(Cp(item.question)), "_");
}

// The sentence with the correct alternative between "<b>" and "</b>": the
// parser's highlight is the tagged words, which must equal the alternative.
std::string HighlightedSentence(const StudioItem& item, std::size_t index) {
    std::vector<std::string> words = Parts(Cp(item.text));
    const std::vector<std::string> wanted =
        Parts(Cp(item.correct == 1 ? item.alternative1 : item.alternative2));
    for (std::size_t at = 0; at + wanted.size() <= words.size(); ++at) {
        const bool same =
            std::equal(wanted.begin(), wanted.end(), words.begin() + static_cast<long>(at),
                       [](const std::string& a, const std::string& b) { return Lower(a) == Lower(b); });
        if (same) {
            words[at] = "<b>" + words[at];
            words[at + wanted.size() - 1] += "</b>";
            return Joined(words, " ");
        }
    }
    Refuse(item, index,
           "zdanie nie zawiera właściwej odpowiedzi „" +
               (item.correct == 1 ? item.alternative1 : item.alternative2) +
               "” jako osobnych wyrazów (bez przylegającego znaku interpunkcyjnego)");
}

class Lines {
public:
    explicit Lines(const std::vector<StudioItem>& items) : items_(items) {}

    void Keyword(const std::string& utf8) { text_.cp1250 += Cp(utf8) + "\n"; }
    void Item(std::size_t index, const std::string& cp1250Line) {
        const std::vector<std::string> parts = Parts(cp1250Line);
        if (cp1250Line.size() > kMaxLineBytes || parts.size() > kMaxLineWords) {
            Refuse(items_[index], index,
                   "tekst jest za długi: wiersz zasobów może mieć najwyżej " + std::to_string(kMaxLineWords) +
                       " wyrazów i " + std::to_string(kMaxLineBytes) + " znaków");
        }
        text_.cp1250 += cp1250Line + "\n";
        text_.itemOfLine.push_back(index);
    }
    ContentText Take() { return std::move(text_); }

private:
    const std::vector<StudioItem>& items_;
    ContentText text_;
};

// The items of one kind (and category), in the order of the list.
std::vector<std::size_t> Select(const std::vector<StudioItem>& items, ItemKind kind, int category) {
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == kind && (!HasCategory(kind) || items[i].category == category)) {
            selected.push_back(i);
        }
    }
    return selected;
}

// The same items again, ordered by level; refuses a gap in the levels.
std::vector<std::size_t> ByLevel(const std::vector<StudioItem>& items, std::vector<std::size_t> selected,
                                 const char* set) {
    std::stable_sort(selected.begin(), selected.end(),
                     [&items](std::size_t a, std::size_t b) { return items[a].level < items[b].level; });
    int expected = 1;
    for (const std::size_t i : selected) {
        if (items[i].level > expected) {
            Refuse(items[i], i,
                   std::string("poziomy ") + set + " muszą iść po kolei od 1, a brakuje poziomu " +
                       std::to_string(expected));
        }
        expected = items[i].level + 1;
    }
    return selected;
}

void RefuseDuplicates(const std::vector<StudioItem>& items) {
    std::set<std::tuple<ItemKind, int, std::string>> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StudioItem& item = items[i];
        const bool byWord = item.kind != ItemKind::Sentence && item.kind != ItemKind::TrueFalse;
        const std::string key = Lower(Spaced(byWord ? item.word : item.text));
        // A word may come back at another level of the basic set (a level
        // of its own words mixed anew), not twice on one.
        if (!seen.emplace(item.kind, HasCategory(item.kind) ? item.category : item.level, key).second) {
            Refuse(item, i,
                   byWord ? "to słowo już jest w tym zestawie" : "to zdanie już jest w tym zestawie");
        }
    }
}

void WriteBasic(Lines& lines, const std::vector<StudioItem>& items) {
    lines.Keyword(kTaskTypes[0].keyword);
    int level = 0;
    int number = 0;
    for (const std::size_t i :
         ByLevel(items, Select(items, ItemKind::BasicWord, 0), "zestawu podstawowego")) {
        number = items[i].level == level ? number + 1 : 1;
        level = items[i].level;
        lines.Item(i, std::to_string(number) + ". " + Spaced(items[i].word) + QuestionMarker(items[i]));
    }
}

std::string CategoryLine(const StudioItem& item, std::size_t index, int number) {
    const std::string n = std::to_string(number) + ". ";
    switch (item.kind) {
    case ItemKind::Definition:
        return Spaced(item.word) + " " + n + Spaced(item.text) + QuestionMarker(item);
    case ItemKind::Sentence: {
        const std::vector<std::string> pictures = PictureNamesOf(item);
        return Spaced(item.alternative1) + " # " + Spaced(item.alternative2) + " " + n +
               HighlightedSentence(item, index) + " $" + Cp(pictures[0]) + " $" + Cp(pictures[1]) +
               QuestionMarker(item);
    }
    default:
        return n + Spaced(item.word) + QuestionMarker(item);
    }
}

void WriteCategories(Lines& lines, const std::vector<StudioItem>& items, ItemKind kind, int type) {
    for (int category = 0; category < kCategoryCount; ++category) {
        const std::vector<std::size_t> selected = Select(items, kind, category);
        if (selected.empty()) {
            continue;
        }
        lines.Keyword(std::string(kTaskTypes[static_cast<std::size_t>(type)].keyword) + " " +
                      CategoryWord(category));
        int number = 0;
        for (const std::size_t i : selected) {
            lines.Item(i, CategoryLine(items[i], i, ++number));
        }
    }
}

// A level's true statements, then "~" and its false ones: the parser takes
// statements as true from a level's first item on until a "~".
void WriteStatements(Lines& lines, const std::vector<StudioItem>& items) {
    const std::vector<std::size_t> selected =
        ByLevel(items, Select(items, ItemKind::TrueFalse, 0), "zdań prawda–fałsz");
    if (selected.empty()) {
        return;
    }
    lines.Keyword(kTaskTypes[4].keyword);
    std::map<int, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> levels;
    for (const std::size_t i : selected) {
        auto& level = levels[items[i].level];
        (items[i].correct == 2 ? level.second : level.first).push_back(i);
    }
    for (const auto& [level, statements] : levels) {
        if (statements.first.empty()) {
            Refuse(
                items[statements.second.front()], statements.second.front(),
                "poziom " + std::to_string(level) +
                    " zdań prawda–fałsz musi mieć choć jedno zdanie prawdziwe (od niego zaczyna się poziom)");
        }
        int number = 0;
        for (const std::size_t i : statements.first) {
            lines.Item(i, std::to_string(++number) + ". " + Spaced(items[i].text));
        }
        if (!statements.second.empty()) {
            lines.Keyword("~");
        }
        for (const std::size_t i : statements.second) {
            lines.Item(i, std::to_string(++number) + ". " + Spaced(items[i].text));
        }
    }
}

} // namespace

std::string ItemTitle(const StudioItem& item) {
    const std::string& title =
        item.kind == ItemKind::Sentence || item.kind == ItemKind::TrueFalse ? item.text : item.word;
    const QString text = QString::fromUtf8(title).simplified();
    return (text.size() > 40 ? text.left(40) + "…" : text).toStdString();
}

ContentText WriteContentText(const std::vector<StudioItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemCheck(items[i], i).Fields();
    }
    RefuseDuplicates(items);
    Lines lines(items);
    WriteBasic(lines, items);
    WriteCategories(lines, items, ItemKind::CategoryWord, 1);
    WriteCategories(lines, items, ItemKind::Definition, 2);
    WriteCategories(lines, items, ItemKind::Sentence, 3);
    WriteStatements(lines, items);
    return lines.Take();
}

} // namespace studio
