// The answer record of a task on a board that has been asked from before:
// its board holds the pictures still shown, by their slots.
#include "training/AnswerReport.h"

#include "taskmodel/SngQuest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

SngQuest Picture(const char* name, int targetSlot) {
    SngQuest picture;
    picture.kind = 1;
    picture.pictureNames = {name};
    picture.targetSlot = targetSlot;
    return picture;
}

std::vector<std::pair<int, std::string>> Board(const ANSWER_RECORD& record) {
    std::vector<std::pair<int, std::string>> board;
    for (int i = 0; i < record.boardCount; ++i) {
        board.emplace_back(record.board[i].slot, record.board[i].name);
    }
    return board;
}

// The board of four asked twice already: "dom" was a target before and has
// left the screen; the target and the two others not asked yet remain.
TEST(AnswerReport, APartlyAskedBoardHoldsThePicturesStillShown) {
    SngQuest task = Picture("kot", 0);
    task.correctPosition = 1;
    task.distractors = {Picture("pies", 1), Picture("dom", 2), Picture("las", 3)};
    task.askedMarks = {false, true, false};
    const AnswerReport report(task, AnswerFacts{}, {});
    EXPECT_EQ(Board(report.Record()),
              (std::vector<std::pair<int, std::string>>{{1, "kot"}, {2, "pies"}, {4, "las"}}));
    task.askedMarks = {false, false, false};
    EXPECT_EQ(AnswerReport(task, AnswerFacts{}, {}).Record().boardCount, 4) << "a board not asked from yet";
}

} // namespace
