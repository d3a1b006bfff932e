#include "ExerciseFixture.h"

#include "controlbar/ControlPanel.h"
#include "platform/StateEvents.h"
#include "platform/UiTesting.h"

namespace {

using kvrtest::ExerciseFixture;
using enum TrainingState;

// What a patient sees of the board: the shown pictures, captions and frames.
struct Board {
    std::vector<int> pictures;
    std::vector<int> captions;
    std::map<int, TColor> frames;
    bool operator==(const Board&) const = default;
};

// A pause or the tempo dialog in the middle of a training: the training and
// its time wait, and go on as they were.
class Interruption : public ExerciseFixture {
protected:
    ~Interruption() override { kvr::SetStateListener(nullptr); }

    Board Seen() const {
        Board board;
        for (int slot = 1; slot <= TTavelkorShowExer::kSlots; ++slot) {
            if (Picture(slot)->Visible()) {
                board.pictures.push_back(slot);
            }
            if (window->captionSlots[static_cast<std::size_t>(slot - 1)]->Visible()) {
                board.captions.push_back(slot);
            }
        }
        board.frames = ShownFrames();
        return board;
    }
};

TEST_F(Interruption, APauseOnTheInstructionWaitsAndTheTrainingStartsAfterIt) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    Tick(10);
    Key("Pause");
    ASSERT_EQ(State(), stPause);
    Tick(100);
    EXPECT_EQ(State(), stPause) << "the paused instruction does not end the training";
    EXPECT_TRUE(results.empty());
    Key("Pause");
    EXPECT_EQ(State(), stInstruction);
    EXPECT_EQ(MainText(), "Proszę wskazać właściwy obrazek.");
    Tick(39);
    EXPECT_EQ(State(), stInstruction) << "the instruction starts again from its beginning";
    ASSERT_TRUE(TickUntilState(stAnswer, 200));
    const TrainingLevel* record = window->currentTask.levelRecord;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->pauseCount, 0) << "no episode had begun";
    EXPECT_EQ(record->pauseTicks, 0);
}

class ResumedFeedback : public Interruption, public ::testing::WithParamInterface<TrainingState> {};

// The pause clears the screen; resumed, the feedback is given again on the
// board the patient answered on.
TEST_P(ResumedFeedback, ShowsTheTaskAgain) {
    const TrainingState feedback = GetParam();
    Load(kvrtest::BasicContent(1, 8));
    Panel().UDNoElements->SetPosition(6);
    if (feedback == stTimeExpired) {
        SetResponseLimit(3);
    }
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    if (feedback == stWrong) {
        Key(std::to_string(WrongSlot()));
    }
    ASSERT_TRUE(TickUntilState(feedback));
    const Board before = Seen();
    ASSERT_FALSE(before.pictures.empty());
    ASSERT_FALSE(before.frames.empty());
    Key("Pause");
    EXPECT_TRUE(Seen().pictures.empty());
    Key("Pause");
    ASSERT_EQ(State(), feedback);
    EXPECT_EQ(Seen(), before);
}

INSTANTIATE_TEST_SUITE_P(Exercise, ResumedFeedback, ::testing::Values(stWrong, stTimeExpired),
                         [](const ::testing::TestParamInfo<TrainingState>& row) {
                             return std::string(StateName(row.param));
                         });

// A control dump or a screenshot taken as the pause begins shows it as the
// patient sees it: no feedback word is left on the bar.
TEST_F(Interruption, ThePauseIsRecordedWithTheFeedbackWordCleared) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key(std::to_string(WrongSlot()));
    ASSERT_TRUE(TickUntilState(stWrong));
    ASSERT_EQ(FeedbackWord(), "ŹLE");
    std::string wordAtEntry = "?";
    kvr::SetStateListener([&](const kvr::StateEntry& entry) {
        if (entry.state == static_cast<int>(stPause)) {
            wordAtEntry = FeedbackWord();
        }
    });
    Key("Pause");
    EXPECT_EQ(wordAtEntry, "");
}

// While the tempo dialog is open neither the response time nor the training
// time runs, nor do the bar's "Czas pracy" and "Czas do końca" that show it;
// they run again once it is closed.
TEST_F(Interruption, NoTimeRunsWhileTheTempoDialogIsOpen) {
    Load(kvrtest::BasicContent(1, 8));
    SetResponseLimit(10);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Tick(10);
    const float responseBefore = window->currentTask.responseLeft;
    const float trainingBefore = window->currentTask.trainingLeft;
    const std::string workedBefore = window->controlBar->InfoValue(2)->Caption().Bytes();
    const std::string leftBefore = window->controlBar->InfoValue(3)->Caption().Bytes();
    kvr::uitest::Post([this] {
        Tick(287); // 28.7 s of the clock with the dialog open
        auto* dialog = dynamic_cast<TForm*>(window->Components(window->ComponentCount() - 1));
        ASSERT_NE(dialog, nullptr);
        dialog->Close();
    });
    Key("*", true);
    EXPECT_EQ(State(), stAnswer);
    EXPECT_FLOAT_EQ(window->currentTask.responseLeft, responseBefore);
    EXPECT_FLOAT_EQ(window->currentTask.trainingLeft, trainingBefore);
    Tick();
    EXPECT_FLOAT_EQ(window->currentTask.responseLeft, responseBefore - 0.1F);
    EXPECT_EQ(window->controlBar->InfoValue(2)->Caption().Bytes(), workedBefore);
    EXPECT_EQ(window->controlBar->InfoValue(3)->Caption().Bytes(), leftBefore);
    Tick(10);
    EXPECT_NE(window->controlBar->InfoValue(2)->Caption().Bytes(), workedBefore) << "a second later";
}

} // namespace
