#include "ExerciseFixture.h"

#include "platform/Forms.h"

namespace {

using kvrtest::ExerciseFixture;
using kvrtest::Reply;
using enum TrainingState;

class TrainingRun : public ExerciseFixture {};

TEST_F(TrainingRun, AnAlwaysRightPatientGoesFromTheInstructionToTheResults) {
    Load(kvrtest::BasicContent(2, 8));
    Start();
    EXPECT_EQ(State(), stInstruction);
    EXPECT_EQ(MainText(), "Proszę wskazać właściwy obrazek.");
    EXPECT_EQ(window->ClientWidth(), 1024);
    EXPECT_EQ(window->ClientHeight(), 768);
    const int replies = RunTraining(AlwaysRight);
    EXPECT_TRUE(Closed());
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, replies);
    EXPECT_EQ(results[0].total, replies);
    EXPECT_EQ(results[0].incorrect, 0);
    EXPECT_EQ(replies, 16);
    EXPECT_EQ(window->controlBar, nullptr);
}

} // namespace
