#include "exercise/TrainingTick.h"
#include "exercise/StateRules.h"
#include "taskmodel/SngQuest.h"
#include "taskmodel/TrainingLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enum TrainingState;

struct TickCase {
    const char* name;
    TrainingState state;
    TrainingState savedState;
    bool levelRecord;
    float responseLeft;
    float trainingLeft;
    float stateTime;
    TickOutcome outcome;
    // What the tick counted.
    float responseAfter;
    float trainingAfter;
    float stateTimeAfter;
    int workTicks;
    int pauseTicks;
};

class TrainingTickRules : public ::testing::TestWithParam<TickCase> {};

TEST_P(TrainingTickRules, EachTickCountsItsTimesAndSaysWhatEndsIt) {
    const TickCase& c = GetParam();
    TrainingLevel record;
    SngQuest task;
    task.levelRecord = c.levelRecord ? &record : nullptr;
    task.responseLeft = c.responseLeft;
    task.trainingLeft = c.trainingLeft;
    task.reactionTime = 1.0F;
    float stateTime = c.stateTime;

    EXPECT_EQ(TrainingTick::Count(c.state, c.savedState, task, stateTime), c.outcome);
    EXPECT_FLOAT_EQ(task.responseLeft, c.responseAfter);
    // The reaction time runs with the response time, in stAnswer only.
    EXPECT_FLOAT_EQ(task.reactionTime, c.state == stAnswer ? 1.1F : 1.0F);
    EXPECT_FLOAT_EQ(task.trainingLeft, c.trainingAfter);
    EXPECT_FLOAT_EQ(stateTime, c.stateTimeAfter);
    EXPECT_EQ(record.workTicks, c.workTicks);
    EXPECT_EQ(record.pauseTicks, c.pauseTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, TrainingTickRules,
    ::testing::Values(
        // While the answer is awaited the state's time stays at or below 0: every tick is its time-up.
        TickCase{"answerCountsEveryTime", stAnswer, stNone, true, 3.0F, 60.0F, -0.5F,
                 TickOutcome::StateTimeUp, 2.9F, 59.9F, -0.6F, 1, 0},
        TickCase{"theLastTenthTimesOut", stAnswer, stNone, true, 0.1F, 60.0F, -0.5F, TickOutcome::TimedOut,
                 0.0F, 60.0F, -0.5F, 0, 0},
        TickCase{"aStateGoesOn", stPictures, stNone, true, 3.0F, 60.0F, 1.0F, TickOutcome::Counted, 3.0F,
                 59.9F, 0.9F, 1, 0},
        TickCase{"aStateRunsOut", stResult, stNone, true, 3.0F, 60.0F, 0.1F, TickOutcome::StateTimeUp, 3.0F,
                 59.9F, 0.0F, 1, 0},
        // The instruction takes no training time and needs no level record.
        TickCase{"instruction", stInstruction, stNone, false, 0.0F, 60.0F, 4.0F, TickOutcome::Counted, 0.0F,
                 60.0F, 3.9F, 0, 0},
        TickCase{"aPauseCountsPauseTime", stPause, stAnswer, true, 3.0F, 60.0F, -0.5F, TickOutcome::Paused,
                 3.0F, 60.0F, -0.5F, 0, 1},
        TickCase{"aPauseOnTheInstructionCountsNowhere", stPause, stInstruction, false, 0.0F, 60.0F, 2.0F,
                 TickOutcome::Paused, 0.0F, 60.0F, 2.0F, 0, 0},
        TickCase{"aPauseWithoutARecordEnds", stPause, stAnswer, false, 3.0F, 60.0F, 2.0F,
                 TickOutcome::NoLevelRecord, 3.0F, 60.0F, 2.0F, 0, 0},
        TickCase{"aTaskWithoutARecordEnds", stPictures, stNone, false, 3.0F, 60.0F, 2.0F,
                 TickOutcome::NoLevelRecord, 3.0F, 59.9F, 2.0F, 0, 0},
        TickCase{"theEndRunsWithoutARecord", stEnd, stNone, false, 3.0F, 60.0F, 8.0F, TickOutcome::Counted,
                 3.0F, 59.9F, 7.9F, 0, 0},
        // The training time ends a training between tasks only.
        TickCase{"trainingTimeOverBetweenTasks", stNextTask, stNone, true, 3.0F, 0.1F, 2.0F,
                 TickOutcome::TrainingTimeOver, 3.0F, 0.0F, 2.0F, 1, 0},
        TickCase{"trainingTimeOverInATask", stPresentation, stNone, true, 3.0F, 0.1F, 2.0F,
                 TickOutcome::Counted, 3.0F, 0.0F, 1.9F, 1, 0}),
    [](const ::testing::TestParamInfo<TickCase>& row) { return std::string(row.param.name); });

// Ticks of 0.1 s until `outcome`, from `seconds`.
int TicksUntil(TrainingState state, float seconds, TickOutcome outcome) {
    TrainingLevel record;
    SngQuest task;
    task.levelRecord = &record;
    task.trainingLeft = 1000.0F;
    task.responseLeft = seconds;
    float stateTime = state == stAnswer ? 0.0F : seconds;
    for (int tick = 1; tick < 1000; ++tick) {
        if (TrainingTick::Count(state, stNone, task, stateTime) == outcome) {
            return tick;
        }
    }
    return 0;
}

// Single precision counted down in single-precision steps of 0.1: a time
// runs out a tick later than its tenths say when the steps undershoot.
TEST(TrainingTick, TimesRunOutOnTheTickTheirSinglePrecisionCountGives) {
    EXPECT_EQ(TicksUntil(stAnswer, 3.0F, TickOutcome::TimedOut), 31);
    StateRules fast(3);
    EXPECT_EQ(TicksUntil(stPictures, *fast.Duration(stPictures, {}), TickOutcome::StateTimeUp), 7);
}

} // namespace
