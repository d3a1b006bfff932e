#include "exercise/AnswerHandling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = AnswerInput::Kind;

struct ChoiceCase {
    const char* name;
    Kind kind;
    int slot;
    int selection;
    unsigned shown; // the slots whose picture shows, bit slot - 1
    bool answers;
    int selectionAfter;
    int chosen;
};

constexpr unsigned kAll = 0b111111;

class AnswerChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AnswerChoices, EachInputAnswersWithItsPosition) {
    const ChoiceCase& c = GetParam();
    const AnswerChoice choice = AnswerHandling::Choose({c.kind, c.slot, c.shown}, c.selection);
    EXPECT_EQ(choice.answers, c.answers);
    if (c.answers) {
        EXPECT_EQ(choice.selection, c.selectionAfter);
        EXPECT_EQ(choice.chosen, c.chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, AnswerChoices,
    ::testing::Values(ChoiceCase{"aPictureIsSelectedAndAnswered", Kind::Picture, 4, 1, kAll, true, 4, 4},
                      ChoiceCase{"theSelectedPicture", Kind::Picture, 2, 2, kAll, true, 2, 2},
                      // A picture outside the board in use answers with the selection.
                      ChoiceCase{"noSlotOfTheBoard", Kind::Picture, 0, 3, kAll, true, 3, 3},
                      // A slot whose picture is gone (asked already), or the
                      // empty middle of a row of two, answers nothing.
                      ChoiceCase{"aSlotWithoutItsPicture", Kind::Picture, 4, 1, kAll & ~(1U << 3), false, 0,
                                 0},
                      ChoiceCase{"theSelectionOnAnEmptySlot", Kind::Picture, 0, 3, 0b011, false, 0, 0},
                      ChoiceCase{"theMarkerIsATimeOut", Kind::TimeOutMarker, 0, 3, 0, true, 3, 0},
                      ChoiceCase{"theBackgroundIsNoAnswer", Kind::Background, 0, 3, kAll, false, 0, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

struct FeedbackCase {
    const char* name;
    AnswerOutcome outcome;
    bool visual;
    bool auditory;
    const char* word; // UTF-8
    bool inMainLabel;
    int barFeedback;
    const char* recording;
    const char* lengthening;
    TColor color = 0;
};

class Feedbacks : public ::testing::TestWithParam<FeedbackCase> {};

TEST_P(Feedbacks, FollowTheVisualAndAuditorySettings) {
    const FeedbackCase& c = GetParam();
    const Feedback feedback = AnswerHandling::FeedbackOn(c.outcome, c.visual, c.auditory);
    EXPECT_EQ(feedback.word.ToUtf8(), c.word);
    EXPECT_EQ(feedback.inMainLabel, c.inMainLabel);
    EXPECT_EQ(feedback.barFeedback, c.barFeedback);
    EXPECT_EQ(feedback.recording.ToUtf8(), c.recording);
    EXPECT_EQ(feedback.lengthening.ToUtf8(), c.lengthening);
    if (!c.inMainLabel && !feedback.word.IsEmpty()) {
        EXPECT_EQ(feedback.color, c.color);
    }
}

constexpr const char* kRightPing = "wav\\_ping_dobrze.wav";
constexpr const char* kWrongPing = "wav\\_ping_źle.wav";
constexpr const char* kTimeExpired = "std\\wav\\_saytimeexp.wav";

INSTANTIATE_TEST_SUITE_P(
    Exercise, Feedbacks,
    ::testing::Values(
        FeedbackCase{"rightSeenAndHeard", AnswerOutcome::Right, true, true, "DOBRZE", false, 0, kRightPing,
                     kRightPing, 24612},
        // Unheard, a right or wrong answer's recording still lengthens its state.
        FeedbackCase{"rightSeen", AnswerOutcome::Right, true, false, "DOBRZE", false, 0, "", kRightPing,
                     24612},
        FeedbackCase{"rightHeard", AnswerOutcome::Right, false, true, "", false, -1, kRightPing, kRightPing},
        FeedbackCase{"wrongSeenAndHeard", AnswerOutcome::Wrong, true, true, "ŹLE", false, 1, kWrongPing,
                     kWrongPing, 8416},
        FeedbackCase{"wrongNeither", AnswerOutcome::Wrong, false, false, "", false, -1, "", kWrongPing},
        // The time-out is told whatever the settings say; its recording counts only when heard.
        FeedbackCase{"timeExpiredHeard", AnswerOutcome::TimeExpired, false, true, "MINĄŁ CZAS", true, 2,
                     kTimeExpired, kTimeExpired},
        FeedbackCase{"timeExpiredUnheard", AnswerOutcome::TimeExpired, true, false, "MINĄŁ CZAS", true, 2, "",
                     ""}),
    [](const ::testing::TestParamInfo<FeedbackCase>& row) { return std::string(row.param.name); });

} // namespace
