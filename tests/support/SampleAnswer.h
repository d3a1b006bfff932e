#pragma once

#include "AnswerRow.h"

#include <string>

namespace kvrtest {

// One answer of the store's tests: item `item` on a board of three, with its
// words, captions and pictures, answered as `outcome` says.
inline AnswerRow Answer(const std::string& item, AnswerOutcome outcome, int responseMs) {
    AnswerRow a;
    a.taskType = 1;
    a.category = 3;
    a.level = 4;
    a.kind = 1;
    a.outcome = outcome;
    a.correctSlot = 2;
    a.chosenSlot = outcome == AnswerOutcome::Wrong ? 1 : outcome == AnswerOutcome::Right ? 2 : 0;
    a.responseMs = responseMs;
    a.replays = 1;
    a.trainingMs = 5300;
    a.item = item;
    a.words = {item};
    a.captions = {"pies", item};
    a.itemPictures = {item + "1", item + "2"};
    a.board = {{"pies1", 1}, {item + "1", 2}, {"dom \"duży\"", 4}};
    a.device = outcome == AnswerOutcome::Wrong   ? AnswerDevice::Mouse
               : outcome == AnswerOutcome::Right ? AnswerDevice::Touch
                                                 : AnswerDevice::None;
    return a;
}

} // namespace kvrtest
