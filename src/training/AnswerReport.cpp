#include "training/AnswerReport.h"

#include "platform/core/AnsiString.h"
#include "taskmodel/SngQuest.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int kBoardSlots = 6;

std::string JoinedUtf8(const StringList& words) {
    std::string joined;
    for (const AnsiString& word : words) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += word.ToUtf8();
    }
    return joined;
}

bool Answered(ANSWER_OUTCOME outcome) {
    return outcome == aoRight || outcome == aoWrong;
}

std::int32_t Count(std::size_t size) {
    return static_cast<std::int32_t>(size);
}

// The index of the right answer's picture among the task's pictures: the
// item's own on a board, the one at the correct position where the task
// brings its own two; none when the task names no picture.
std::optional<std::size_t> RightPictureIndex(const SngQuest& task, std::size_t pictures) {
    if (pictures == 0) {
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(task.correctPosition - 1);
    return task.OwnPictures() && task.correctPosition >= 1 && at < pictures ? at : 0;
}

} // namespace

AnswerReport::AnswerReport(const SngQuest& task, const AnswerFacts& facts, std::vector<char> jpeg)
    : jpeg_(std::move(jpeg)) {
    item_ = ItemName(task);
    Fill(words_, task.presentationWords);
    Fill(captions_, task.captionWords);
    Fill(itemPictures_, task.pictureNames);
    FillBoard(task);
    record_.trainingNumber = facts.trainingNumber;
    record_.taskType = task.taskType;
    record_.trainingStart = static_cast<double>(facts.trainingStart);
    record_.category = task.category;
    record_.level = task.level;
    record_.kind = task.kind;
    record_.outcome = facts.outcome;
    record_.correctSlot = std::max(task.correctPosition, 0);
    record_.chosenSlot = Answered(facts.outcome) ? task.chosenPosition : 0;
    record_.responseMs = Answered(facts.outcome)
                             ? static_cast<std::int32_t>(std::lround(task.ResponseSeconds() * 1000.0F))
                             : -1;
    record_.replays = facts.replays;
    record_.trainingMs = facts.trainingMs;
    record_.device = Answered(facts.outcome) ? static_cast<ANSWER_DEVICE>(task.answerDevice) : adNone;
    record_.item = item_.c_str();
    record_.words = words_.pointers.data();
    record_.captions = captions_.pointers.data();
    record_.itemPictures = itemPictures_.pointers.data();
    record_.board = board_.data();
    record_.jpeg = reinterpret_cast<const unsigned char*>(jpeg_.data());
    record_.wordCount = Count(words_.pointers.size());
    record_.captionCount = Count(captions_.pointers.size());
    record_.itemPictureCount = Count(itemPictures_.pointers.size());
    record_.boardCount = Count(board_.size());
    record_.jpegSize = Count(jpeg_.size());
    record_.probeSession = facts.probeSession;
}

std::string AnswerReport::ItemName(const SngQuest& task) {
    return JoinedUtf8(task.OwnPictures() ? task.presentationWords : task.captionWords);
}

void AnswerReport::Fill(Texts& texts, const StringList& words) {
    texts.utf8.reserve(words.size());
    for (const AnsiString& word : words) {
        texts.utf8.push_back(word.ToUtf8());
    }
    for (const std::string& text : texts.utf8) {
        texts.pointers.push_back(text.c_str());
    }
}

// The pictures the board shows, by slot: the task's own two, or its target
// and the pictures of the board not asked yet.
void AnswerReport::FillBoard(const SngQuest& task) {
    std::vector<std::pair<int, const AnsiString*>> shown;
    if (task.OwnPictures()) {
        for (std::size_t i = 0; i < std::min<std::size_t>(task.pictureNames.size(), kBoardSlots); ++i) {
            shown.emplace_back(static_cast<int>(i) + 1, &task.pictureNames[i]);
        }
    } else {
        const auto add = [&shown](const SngQuest& picture) {
            if (!picture.pictureNames.empty() && picture.targetSlot >= 0 &&
                picture.targetSlot < kBoardSlots) {
                shown.emplace_back(picture.targetSlot + 1, &picture.pictureNames.front());
            }
        };
        add(task);
        for (std::size_t i = 0; i < task.distractors.size(); ++i) {
            if (i >= task.askedMarks.size() || !task.askedMarks[i]) {
                add(task.distractors[i]);
            }
        }
        std::ranges::sort(shown, {}, &std::pair<int, const AnsiString*>::first);
    }
    boardNames_.reserve(shown.size());
    for (const auto& [slot, name] : shown) {
        boardNames_.push_back(name->ToUtf8());
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        board_.push_back({boardNames_[i].c_str(), shown[i].first});
    }
}

AnsiString AnswerReport::RightPictureFile(const SngQuest& task) {
    const auto at = RightPictureIndex(task, task.pictureFiles.size());
    return at ? task.pictureFiles[*at] : AnsiString();
}

AnsiString AnswerReport::RightPictureName(const SngQuest& task) {
    const auto at = RightPictureIndex(task, task.pictureNames.size());
    return at ? task.pictureNames[*at] : AnsiString();
}
