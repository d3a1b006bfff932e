#include "AnswerRow.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 5> kOutcomeWords = {"right", "wrong", "timeout", "skipped", "aborted"};
constexpr std::array<const char*, 5> kDeviceWords = {"", "mouse", "touch", "keyboard", "bar"};
constexpr std::array<const char*, 3> kItemSetWords = {"none", "trained", "control"};
constexpr std::array<const char*, 3> kRelationWords = {"", "related", "unrelated"};

std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

std::vector<std::string> Texts(const char* const* texts, std::int32_t count) {
    std::vector<std::string> copied;
    for (std::int32_t i = 0; texts != nullptr && i < count; ++i) {
        copied.push_back(Text(texts[i]));
    }
    return copied;
}

AnswerOutcome Outcome(std::int32_t outcome) {
    return outcome >= aoRight && outcome <= aoAborted ? static_cast<AnswerOutcome>(outcome)
                                                      : AnswerOutcome::Aborted;
}

// The value at `share` (0 to 1) of sorted values, between the two nearest.
double Quantile(const std::vector<int>& sorted, double share) {
    const double at = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

AnswerDevice Device(std::int32_t device) {
    return device >= adNone && device <= adBar ? static_cast<AnswerDevice>(device) : AnswerDevice::None;
}

} // namespace

ResponseTimes TimesOf(const std::vector<AnswerRow>& answers) {
    std::vector<int> timesMs;
    for (const AnswerRow& answer : answers) {
        if (answer.Answered() && answer.responseMs >= 0) {
            timesMs.push_back(answer.responseMs);
        }
    }
    return TimesOf(std::move(timesMs));
}

ResponseTimes TimesOf(std::vector<int> timesMs) {
    if (timesMs.empty()) {
        return {};
    }
    std::ranges::sort(timesMs);
    return {static_cast<int>(timesMs.size()), Quantile(timesMs, 0.5), Quantile(timesMs, 0.25),
            Quantile(timesMs, 0.75)};
}

const std::string& AnswerRow::Picture() const {
    static const std::string kNone;
    const auto right = std::find_if(board.begin(), board.end(), [this](const BoardPicture& picture) {
        return picture.slot == correctSlot;
    });
    return right != board.end() ? right->name : itemPictures.empty() ? kNone : itemPictures.front();
}

bool AnswerRow::Answered() const {
    return outcome == AnswerOutcome::Right || outcome == AnswerOutcome::Wrong ||
           outcome == AnswerOutcome::Timeout;
}

AnswerRow CopyAnswer(const ANSWER_RECORD& record, std::string& jpeg) {
    AnswerRow row;
    row.taskType = record.taskType;
    row.category = record.category;
    row.level = record.level;
    row.kind = record.kind;
    row.outcome = Outcome(record.outcome);
    row.correctSlot = record.correctSlot;
    row.chosenSlot = record.chosenSlot;
    row.responseMs = record.responseMs;
    row.replays = record.replays;
    row.trainingMs = record.trainingMs;
    row.device = Device(record.device);
    row.probeSession = record.probeSession;
    row.item = Text(record.item);
    row.words = Texts(record.words, record.wordCount);
    row.captions = Texts(record.captions, record.captionCount);
    row.itemPictures = Texts(record.itemPictures, record.itemPictureCount);
    for (std::int32_t i = 0; record.board != nullptr && i < record.boardCount; ++i) {
        row.board.push_back({Text(record.board[i].name), record.board[i].slot});
    }
    jpeg.clear();
    if (record.jpeg != nullptr && record.jpegSize > 0) {
        jpeg.assign(reinterpret_cast<const char*>(record.jpeg), static_cast<std::size_t>(record.jpegSize));
    }
    return row;
}

const char* OutcomeWord(AnswerOutcome outcome) {
    return kOutcomeWords[static_cast<std::size_t>(outcome)];
}

std::optional<AnswerOutcome> OutcomeFromWord(const std::string& word) {
    const auto* found = std::find(kOutcomeWords.begin(), kOutcomeWords.end(), word);
    if (found == kOutcomeWords.end()) {
        return std::nullopt;
    }
    return static_cast<AnswerOutcome>(found - kOutcomeWords.begin());
}

const char* DeviceWord(AnswerDevice device) {
    return kDeviceWords[static_cast<std::size_t>(device)];
}

AnswerDevice DeviceFromWord(const std::string& word) {
    const auto* found = std::find(kDeviceWords.begin(), kDeviceWords.end(), word);
    return found != kDeviceWords.end() ? static_cast<AnswerDevice>(found - kDeviceWords.begin())
                                       : AnswerDevice::None;
}

const char* ItemSetWord(ItemSet set) {
    return kItemSetWords[static_cast<std::size_t>(set)];
}

std::optional<ItemSet> ItemSetFromWord(const std::string& word) {
    const auto* found = std::find(kItemSetWords.begin(), kItemSetWords.end(), word);
    return found != kItemSetWords.end() ? std::optional(static_cast<ItemSet>(found - kItemSetWords.begin()))
                                        : std::nullopt;
}

const char* RelationWord(ChosenRelation relation) {
    return kRelationWords[static_cast<std::size_t>(relation)];
}

ChosenRelation RelationFromWord(const std::string& word) {
    const auto* found = std::find(kRelationWords.begin(), kRelationWords.end(), word);
    return found != kRelationWords.end() ? static_cast<ChosenRelation>(found - kRelationWords.begin())
                                         : ChosenRelation::None;
}

std::string BoardText(const std::vector<BoardPicture>& board) {
    int slots = 0;
    for (const BoardPicture& picture : board) {
        slots = std::max(slots, picture.slot);
    }
    std::vector<std::string> names(static_cast<std::size_t>(slots));
    for (const BoardPicture& picture : board) {
        if (picture.slot >= 1) {
            names[static_cast<std::size_t>(picture.slot - 1)] = picture.name;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : "|") + names[i];
    }
    return text;
}

std::vector<BoardPicture> BoardFromText(const std::string& text) {
    std::vector<BoardPicture> board;
    int slot = 1;
    std::size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        if (bar > start) {
            board.push_back({text.substr(start, bar - start), slot});
        }
        ++slot;
        start = bar + 1;
    }
    return board;
}
