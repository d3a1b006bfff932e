#include "ExerciseFixture.h"

#include <algorithm>
#include <filesystem>

#include "controlbar/ControlPanel.h"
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

TEST_F(TrainingRun, TheResultsCountWhatThePatientDid) {
    Load(kvrtest::BasicContent(3, 8));
    SetResponseLimit(3);
    int right = 0;
    int wrong = 0;
    int late = 0;
    int n = 0;
    Start();
    RunTraining([&](const SngQuest&) {
        switch (n++ % 3) {
        case 0:
            ++right;
            return Reply::Right;
        case 1:
            if (WrongSlot() == 0) { // a board of one picture left: no wrong one to point at
                ++right;
                return Reply::Right;
            }
            ++wrong;
            return Reply::Wrong;
        default:
            ++late;
            return Reply::Nothing;
        }
    });
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, right);
    EXPECT_EQ(results[0].incorrect, wrong);
    EXPECT_EQ(results[0].timeExpired, late);
    EXPECT_EQ(results[0].total, right + wrong + late);
    EXPECT_GT(late, 3);
}

TEST_F(TrainingRun, ALevelChangeIsToldBeforeTheNextTaskAndAfterTheLast) {
    Load(kvrtest::BasicContent(2, 4));
    Panel().CkInformacjaZmianyPoziomu->SetChecked(true);
    Start();
    for (int task = 0; task < 4; ++task) {
        ASSERT_TRUE(TickUntilState(stAnswer));
        Key(std::to_string(window->currentTask.correctPosition));
        ASSERT_TRUE(TickUntilState(stNextTask));
    }
    EXPECT_EQ(MainText(), "Następne zadania będą trudniejsze.");
    EXPECT_TRUE(window->LMainInfo->Visible());
    EXPECT_EQ(data->levelChangeMark, 0) << "shown, the mark is cleared";
    int ticks = 0;
    while (State() == stNextTask) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 81);
    EXPECT_EQ(State(), stPictures);
    EXPECT_FALSE(window->LMainInfo->Visible());
    // Level 2 answered well too: there is no level 3 to go up to.
    for (int task = 0; task < 4; ++task) {
        ASSERT_TRUE(TickUntilState(stAnswer));
        Key(std::to_string(window->currentTask.correctPosition));
        ASSERT_TRUE(TickUntil([this] { return State() == stNextTask || State() == stEnd; }));
    }
    EXPECT_EQ(State(), stEnd) << "no task at level 3";
    EXPECT_EQ(MainText(), "Następne zadania będą trudniejsze.") << "the message stands for the end message";
    EXPECT_TRUE(TickUntil([this] { return Closed(); }, 81));
    EXPECT_EQ(results.size(), 1U);
}

TEST_F(TrainingRun, OnATouchScreenTheCursorIsHiddenForTheTraining) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().CkEkran->SetChecked(true);
    ASSERT_EQ(Screen->Cursor(), crDefault);
    Start();
    EXPECT_EQ(Screen->Cursor(), crNone);
    Key("Esc");
    Key("Esc");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the host gets its cursor back";
}

TEST_F(TrainingRun, TwoTrainingsInARowBothStartFresh) {
    Load(kvrtest::BasicContent(1, 8));
    for (int training = 1; training <= 2; ++training) {
        const std::vector<TrainingState> before = {State()};
        EXPECT_EQ(window->controlBar, nullptr) << "the last training's bar is gone";
        Panel().UDPoziom->SetPosition(1); // the first training moved the level up
        Start();
        EXPECT_EQ(State(), stInstruction);
        EXPECT_NE(window->controlBar, nullptr);
        ASSERT_TRUE(TickUntilState(stNextTask)) << StateName(State()) << " " << training;
        EXPECT_FLOAT_EQ(window->currentTask.trainingLeft, 30 * 60.0F) << training;
        EXPECT_TRUE(data->levelRecords.empty());
        RunTraining(AlwaysRight);
        EXPECT_EQ(results.size(), static_cast<std::size_t>(training));
        EXPECT_EQ(before.front(), training == 1 ? stNone : stEnd);
    }
}

TEST_F(TrainingRun, ShownModallyTheTrainingEndsWithTheCancelResult) {
    Load(kvrtest::BasicContent(1, 8));
    int replies = 0;
    const TModalResult result = RunModal([&] { replies = RunTraining(AlwaysRight); });
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(window->Visible());
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, replies);
}

// A sound device that fails raises out of the tick that plays and out of the
// modal loop; the window is then given up and serves the next training.
TEST_F(TrainingRun, AnExceptionInATickLeavesTheWindowReadyForTheNextTraining) {
    Load(kvrtest::BasicContent(2, 8));
    Panel().CkInformacjaSluchowa->SetChecked(true);
    EXPECT_THROW(RunModal([this] {
                     ASSERT_TRUE(TickUntilState(stAnswer));
                     Key(std::to_string(window->currentTask.correctPosition));
                     sound.failing = true;
                     RunTraining(AlwaysRight);
                 }),
                 Exception);
    sound.failing = false;
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->state, stAnswered) << "the feedback ping";
    window->AbandonTraining();
    EXPECT_FALSE(window->Timer->Enabled());
    EXPECT_FALSE(window->TimerTics->Enabled());
    EXPECT_FALSE(sound.Playing());
    EXPECT_EQ(window->controlBar, nullptr);
    EXPECT_TRUE(results.empty());
    const std::size_t plays = sound.plays.size();
    Tick(100);
    EXPECT_EQ(sound.plays.size(), plays) << "nothing of the given-up training goes on";

    Panel().UDPoziom->SetPosition(1);
    const TModalResult result = RunModal([this] {
        ASSERT_TRUE(TickUntilState(stAnswer));
        Key("Esc");
        RunTraining(AlwaysRight);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(results.size(), 1U);
}

// One dump per state entry, named by its running number and the state's name.
TEST_F(TrainingRun, EveryStateEntryCanBeDumpedAsWhatTheWindowShows) {
    Load(kvrtest::BasicContent(1, 8));
    window->SetControlDumpFolder(dir / "dumps");
    std::filesystem::create_directories(dir / "dumps");
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key(std::to_string(window->currentTask.correctPosition));
    ASSERT_TRUE(TickUntilState(stResult));
    window->SetControlDumpFolder({});
    Key("Esc");
    const std::vector<std::string> expected = {
        "0001-stInstruction.json", "0002-stNextTask.json", "0003-stPictures.json", "0004-stPresentation.json",
        "0005-stRecording.json",   "0006-stAnswer.json",   "0007-stAnswered.json", "0008-stResult.json"};
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "dumps")) {
        written.push_back(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
    const std::string answer = kvrtest::ReadBytes(dir / "dumps" / "0006-stAnswer.json");
    EXPECT_EQ(
        answer.rfind("{\"state\":4,\"stateName\":\"stAnswer\",\"clientWidth\":1024,\"clientHeight\":768,", 0),
        0U)
        << answer.substr(0, 120);
    EXPECT_NE(answer.find("\"name\":\"AnsImage1\""), std::string::npos);
    EXPECT_NE(answer.find("\"name\":\"LabelLevelNumber\""), std::string::npos) << "the control bar's too";
    const std::string instruction = kvrtest::ReadBytes(dir / "dumps" / "0001-stInstruction.json");
    EXPECT_NE(instruction.find("\"caption\":\"Proszę wskazać właściwy obrazek.\""), std::string::npos);
}

} // namespace
