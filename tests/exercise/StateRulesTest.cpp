#include "exercise/StateRules.h"
#include "taskmodel/SngQuest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using enum TrainingState;

struct DurationCase {
    const char* name;
    TrainingState entered;
    int tempo;
    DurationFacts facts;
    std::optional<float> seconds;
};

class StateDurations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(StateDurations, EachStateLastsItsTimeAtTheTempo) {
    const DurationCase& c = GetParam();
    const StateRules states(c.tempo);
    const std::optional<float> seconds = states.Duration(c.entered, c.facts);
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (c.seconds) {
        EXPECT_FLOAT_EQ(*seconds, *c.seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, StateDurations,
    ::testing::Values(
        DurationCase{"instructionAtAnyTempo", stInstruction, 3, {}, 4.0F},
        DurationCase{"firstTask", stNextTask, 1, {.afterInstruction = true}, 0.1F},
        DurationCase{"quickSwap", stNextTask, 1, {.quickSwap = true}, 0.1F},
        DurationCase{"nextTaskOnAClearedScreen", stNextTask, 2, {}, 1.0F},
        DurationCase{"picturesAtTempo3", stPictures, 3, {}, 2.0F / 3.0F},
        DurationCase{"presentationWithItsText", stPresentation, 2, {.presentationText = true}, 0.5F},
        DurationCase{"presentationWithoutText", stPresentation, 1, {}, 0.0F},
        DurationCase{"recording", stRecording, 1, {}, 0.0F},
        DurationCase{"answered", stAnswered, 2, {}, 0.05F},
        DurationCase{"timeExpiredAtTempo2", stTimeExpired, 2, {}, 1.0F},
        DurationCase{"timeExpiredByItsWholeSeconds", stTimeExpired, 1, {.recordingSeconds = 3.9}, 3.0F},
        DurationCase{"wrongAtLeastThreeSeconds", stWrong, 3, {.recordingSeconds = 0.8}, 3.0F},
        DurationCase{"wrongByItsWholeSeconds", stWrong, 1, {.recordingSeconds = 4.7}, 4.0F},
        DurationCase{
            "rightAtLeastThreeSeconds", stResult, 2, {.correct = true, .recordingSeconds = 3.99}, 3.0F},
        DurationCase{"rightByItsWholeSeconds", stResult, 1, {.correct = true, .recordingSeconds = 5.2}, 5.0F},
        // After a wrong answer the task's recording plays whole before the result's own time.
        DurationCase{"analysisAddsTheWholeRecording", stResult, 1, {.recordingSeconds = 2.5}, 5.5F},
        DurationCase{"end", stEnd, 3, {}, 8.0F},
        // These keep the time they have.
        DurationCase{"answer", stAnswer, 1, {}, std::nullopt},
        DurationCase{"pause", stPause, 1, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<DurationCase>& row) { return std::string(row.param.name); });

struct StepCase {
    const char* name;
    TrainingState state;
    bool correct;
    bool detection;
    StateStep whenTimeUp;
    StateStep resumed; // after a pause of the state
};

class StateSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(StateSteps, EachStateLeadsOnWhenItsTimeIsUpOrItsPauseEnds) {
    const StepCase& c = GetParam();
    EXPECT_EQ(StateRules::WhenTimeUp(c.state, c.correct, c.detection), c.whenTimeUp);
    EXPECT_EQ(StateRules::Resumed(c.state), c.resumed);
}

using S = StateStep;

INSTANTIATE_TEST_SUITE_P(
    Exercise, StateSteps,
    ::testing::Values(StepCase{"instruction", stInstruction, false, true, S::FirstTask, S::Instruction},
                      StepCase{"nextTask", stNextTask, false, true, S::Pictures, S::NextTask},
                      StepCase{"pictures", stPictures, false, true, S::Presentation, S::Pictures},
                      StepCase{"presentation", stPresentation, false, true, S::Recording, S::Presentation},
                      StepCase{"recording", stRecording, false, true, S::Answer, S::Presentation},
                      StepCase{"answer", stAnswer, false, true, S::ReplayCheck, S::Answer},
                      StepCase{"timeExpired", stTimeExpired, false, true, S::AfterTimeOut, S::TimeExpired},
                      StepCase{"answeredRight", stAnswered, true, true, S::Result, S::NextTask},
                      StepCase{"answeredWrong", stAnswered, false, false, S::Wrong, S::NextTask},
                      StepCase{"wrongDetection", stWrong, false, true, S::NextTask, S::Wrong},
                      StepCase{"wrongAnalysis", stWrong, false, false, S::Result, S::Wrong},
                      StepCase{"result", stResult, false, false, S::NextTask, S::Result},
                      StepCase{"end", stEnd, true, true, S::Close, S::NextTask},
                      StepCase{"pause", stPause, true, true, S::None, S::NextTask}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return std::string(row.param.name); });

struct PresentationCase {
    const char* name;
    int kind;
    TrainingState state;
    PresentationShown::Box box;
    bool hideMainLabel;
    bool spokenQuestion;
};

class PresentationByKind : public ::testing::TestWithParam<PresentationCase> {};

TEST_P(PresentationByKind, EachKindShowsItsPresentationInItsStates) {
    const PresentationCase& c = GetParam();
    const PresentationShown shown = StateRules::Presentation(c.kind, c.state);
    EXPECT_EQ(shown.box, c.box);
    EXPECT_EQ(shown.hideMainLabel, c.hideMainLabel);
    EXPECT_EQ(shown.spokenQuestion, c.spokenQuestion);
}

using Box = PresentationShown::Box;

INSTANTIATE_TEST_SUITE_P(
    Exercise, PresentationByKind,
    ::testing::Values(PresentationCase{"wordPresented", 1, stPresentation, Box::AsMarked, true, false},
                      PresentationCase{"wordKeptAfterTheAnswer", 1, stResult, Box::Kept, true, false},
                      PresentationCase{"definitionPresentedUnderItsLabel", 2, stPresentation, Box::AsMarked,
                                       false, false},
                      PresentationCase{"definitionAnswered", 2, stAnswer, Box::AsMarked, true, false},
                      PresentationCase{"definitionHiddenOtherwise", 2, stPictures, Box::Hidden, true, false},
                      PresentationCase{"choicePresented", 3, stPresentation, Box::AsMarked, false, false},
                      PresentationCase{"choiceAsksAloud", 3, stAnswer, Box::AsMarked, false, true},
                      PresentationCase{"choiceHiddenOtherwise", 3, stResult, Box::Hidden, true, false},
                      PresentationCase{"trueFalseAnswered", 4, stAnswer, Box::AsMarked, true, false},
                      PresentationCase{"trueFalseHiddenOtherwise", 4, stWrong, Box::Hidden, true, false}),
    [](const ::testing::TestParamInfo<PresentationCase>& row) { return std::string(row.param.name); });

struct ReplayCase {
    const char* name;
    TrainingState state;
    int extraPresentations;
    bool replays;
    int extraAfter;
    bool responseRestored;
    bool switchOff;
};

class Replays : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replays, AreCountedAndLimitedByState) {
    const ReplayCase& c = GetParam();
    SngQuest task;
    task.extraPresentations = c.extraPresentations;
    task.replayCount = 4;
    task.responseLimit = 10;
    task.responseLeft = 2.5F;
    const ReplayDone done = StateRules::Replay(c.state, task);
    EXPECT_EQ(done.replays, c.replays);
    EXPECT_EQ(done.switchOff, c.switchOff);
    EXPECT_EQ(task.extraPresentations, c.extraAfter);
    EXPECT_EQ(task.replayCount, c.replays ? 5 : 4);
    EXPECT_FLOAT_EQ(task.responseLeft, c.responseRestored ? 10.0F : 2.5F);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, Replays,
    ::testing::Values(ReplayCase{"oneOfTwoWhileAnswering", stAnswer, 2, true, 1, true, false},
                      ReplayCase{"theLastWhileAnswering", stAnswer, 1, true, 0, true, true},
                      ReplayCase{"noneLeft", stAnswer, 0, false, 0, false, false},
                      // After a wrong answer ("analiza") as often as asked.
                      ReplayCase{"inTheResultWithoutLimit", stResult, 0, true, 0, false, false}),
    [](const ::testing::TestParamInfo<ReplayCase>& row) { return std::string(row.param.name); });

struct AutomaticReplayCase {
    const char* name;
    float reactionTime;
    bool repeatOn;
    bool pending;
    bool due;
    bool pendingAfter;
};

class AutomaticReplay : public ::testing::TestWithParam<AutomaticReplayCase> {};

TEST_P(AutomaticReplay, IsDueOnceAfterTheDelay) {
    const AutomaticReplayCase& c = GetParam();
    SngQuest task;
    task.reactionTime = c.reactionTime;
    task.repeatPending = c.pending ? 1 : 0;
    EXPECT_EQ(StateRules::AutomaticReplayDue(task, 5, c.repeatOn), c.due);
    EXPECT_EQ(task.repeatPending != 0, c.pendingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, AutomaticReplay,
    ::testing::Values(AutomaticReplayCase{"beforeTheDelay", 4.9F, true, true, false, true},
                      AutomaticReplayCase{"atTheDelay", 5.0F, true, true, false, true},
                      AutomaticReplayCase{"pastTheDelay", 5.1F, true, true, true, false},
                      AutomaticReplayCase{"done", 5.1F, true, false, false, false},
                      AutomaticReplayCase{"offButDoneWithAllTheSame", 5.1F, false, true, false, false}),
    [](const ::testing::TestParamInfo<AutomaticReplayCase>& row) { return std::string(row.param.name); });

// A task needs the pause before it, its pictures, its presentation and the
// margin for its recordings: 6.0 s over the tempo.
TEST(StateRules, ATaskStartsOnlyWithMoreThanItsReserveLeft) {
    const StateRules slow(1);
    EXPECT_TRUE(slow.TooLittleTimeLeft(5.9F));
    EXPECT_TRUE(slow.TooLittleTimeLeft(6.0F));
    EXPECT_FALSE(slow.TooLittleTimeLeft(6.1F));
    StateRules states(1);
    states.SetTempo(3);
    EXPECT_TRUE(states.TooLittleTimeLeft(2.0F));
    EXPECT_FALSE(states.TooLittleTimeLeft(2.1F));
}

// The board of the grid stays for the next task when its pictures are
// swapped; the row of three is cleared every time.
TEST(StateRules, OnlyTheGridSwapsItsPictures) {
    EXPECT_TRUE(StateRules::QuickSwap(false, {false, true}, false));
    EXPECT_TRUE(StateRules::QuickSwap(false, {}, true));
    EXPECT_FALSE(StateRules::QuickSwap(false, {false, false}, false));
    EXPECT_FALSE(StateRules::QuickSwap(true, {true}, true));
}

} // namespace
