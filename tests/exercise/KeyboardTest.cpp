#include "ExerciseFixture.h"

#include "controlbar/InfoPanel.h"
#include "platform/UiTesting.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using kvrtest::ExerciseFixture;
using enum TrainingState;

class Keys : public ExerciseFixture {
protected:
    void ToAnswer() {
        Start();
        ASSERT_TRUE(TickUntilState(stAnswer));
    }
    int Right() const { return window->currentTask.correctPosition; }
    int TicksUntilClosed() {
        int ticks = 0;
        while (!Closed() && ticks < 1000) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(Keys, ADigitAnswersWithItsPictureUpToTheNumberShown) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().UDNoElements->SetPosition(5);
    ToAnswer();
    ASSERT_EQ(window->pictureCount, 5);
    Key("7");
    Key("6");
    EXPECT_EQ(State(), stAnswer);
    Key("5");
    EXPECT_EQ(State(), stAnswered);
    EXPECT_EQ(window->currentTask.chosenPosition, 5);
    EXPECT_EQ(data->currentLevel.total, 1);
}

// A picture answered right leaves the board: its digit then answers nothing,
// and the selection and the arrows keep off its empty place.
TEST_F(Keys, ASlotWhosePictureIsGoneAnswersNothing) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().UDNoElements->SetPosition(6);
    ToAnswer();
    const int gone = Right();
    Key(std::to_string(gone));
    ASSERT_TRUE(TickUntilState(stAnswer));
    ASSERT_FALSE(Picture(gone)->Visible());
    EXPECT_NE(window->currentTask.chosenPosition, gone);
    EXPECT_TRUE(Picture(window->currentTask.chosenPosition)->Visible())
        << "the selection starts on a picture";
    const int total = data->currentLevel.total;
    for (int press = 0; press < 5; ++press) {
        Key(std::to_string(gone));
    }
    EXPECT_EQ(State(), stAnswer);
    EXPECT_EQ(data->currentLevel.total, total);
    for (const char* arrow : {"Right", "Right", "Down", "Left", "Left", "Up", "Right"}) {
        Key(arrow);
        EXPECT_NE(window->currentTask.chosenPosition, gone) << arrow;
        EXPECT_FALSE(Frame(gone)->Visible()) << arrow;
    }
    Key("Return");
    EXPECT_EQ(State(), stAnswered) << "Enter answers with the picture selected";
}

TEST_F(Keys, ZeroAndEnterAnswerWithTheSelection) {
    for (const char* key : {"0", "Return"}) {
        Load(kvrtest::BasicContent(1, 8));
        Panel().UDNoElements->SetPosition(6);
        ToAnswer();
        EXPECT_TRUE(Frame(1)->Visible()) << "the selection starts at the first picture";
        Key("Right");
        Key("Down");
        EXPECT_EQ(window->currentTask.chosenPosition, 5) << key;
        EXPECT_TRUE(Frame(5)->Visible());
        EXPECT_FALSE(Frame(1)->Visible());
        Key(key);
        EXPECT_EQ(State(), stAnswered) << key;
        EXPECT_EQ(window->currentTask.chosenPosition, 5);
        window.reset();
    }
}

// The boards the arrows move over: the grid of two rows (1 2 over 3 4, or
// 1 2 3 over 4 5 6) and the row of true/false (1 left, 2 right; the
// selection starts on the left picture, not in the empty middle, 3).
enum class Board { Four, Six, Row };

struct ArrowCase {
    Board board;
    std::vector<const char*> keys;
    int selected;
};

// From each board's first selection every arrow goes somewhere else, so that
// an arrow wired to another direction shows.
const ArrowCase kArrowCases[] = {
    {Board::Four, {}, 1},
    {Board::Four, {"Right", "Left"}, 1},
    {Board::Four, {"Right", "Up"}, 2},
    {Board::Four, {"Right", "Down"}, 4},
    {Board::Four, {"Down", "Right"}, 4},
    {Board::Four, {"Down", "Down"}, 3},
    {Board::Four, {"Down", "Up"}, 1},
    {Board::Six, {}, 1},
    {Board::Six, {"Right", "Left"}, 1},
    {Board::Six, {"Right", "Up"}, 2},
    {Board::Six, {"Right", "Right"}, 3},
    {Board::Six, {"Right", "Down"}, 5},
    {Board::Six, {"Down", "Right", "Up"}, 2},
    {Board::Row, {}, 1},
    {Board::Row, {"Left"}, 1},
    {Board::Row, {"Right"}, 2},
    {Board::Row, {"Left", "Right"}, 2},
    {Board::Row, {"Right", "Left"}, 1},
    {Board::Row, {"Left", "Down"}, 1},
    {Board::Row, {"Right", "Up"}, 2},
};

class Arrows : public Keys {
protected:
    void StartOn(Board board) {
        if (board == Board::Row) {
            Load("prawda-fałsz\n1. Kot miauczy\n2. Pies szczeka\n3. Ryba pływa\n");
            Panel().CkPrawdaFalsz->SetChecked(true);
        } else {
            Load(kvrtest::BasicContent(1, 8));
            Panel().UDNoElements->SetPosition(board == Board::Four ? 4 : 6);
        }
        ToAnswer();
    }
    // The selection after the keys, and that its frame alone shows.
    void ExpectSelectionAfter(const std::vector<const char*>& keys, int selected) {
        for (int slot = 1; slot <= window->pictureCount; ++slot) {
            ASSERT_TRUE(Picture(slot)->Visible()) << "picture " << slot;
        }
        for (const char* key : keys) {
            Key(key);
        }
        EXPECT_EQ(State(), stAnswer);
        EXPECT_EQ(window->currentTask.chosenPosition, selected);
        for (int slot = 1; slot <= static_cast<int>(window->frameSlots.size()); ++slot) {
            EXPECT_EQ(Frame(slot)->Visible(), slot == selected) << "frame " << slot;
        }
    }
};

// Each board's name and pictures, in the order of Board.
struct BoardShown {
    const char* name;
    int pictures;
};
constexpr BoardShown kBoardsShown[] = {{"four", 4}, {"six", 6}, {"row", 2}};

const BoardShown& ShownOn(Board board) {
    return kBoardsShown[static_cast<std::size_t>(board)];
}

class ArrowKeys : public Arrows, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeys, MoveTheSelectionTheirOwnWayOnEachBoard) {
    const ArrowCase& c = GetParam();
    StartOn(c.board);
    ASSERT_EQ(window->pictureCount, ShownOn(c.board).pictures);
    ExpectSelectionAfter(c.keys, c.selected);
}

// "sixRightDown": on the board of six, Right and then Down.
INSTANTIATE_TEST_SUITE_P(Exercise, ArrowKeys, ::testing::ValuesIn(kArrowCases),
                         [](const ::testing::TestParamInfo<ArrowCase>& row) {
                             std::string name = ShownOn(row.param.board).name;
                             for (const char* key : row.param.keys) {
                                 name += key;
                             }
                             return name;
                         });

TEST_F(Keys, WithoutKeyboardAnswersDigitsAndArrowsDoNothing) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().CkKlawiatura->SetChecked(false);
    ToAnswer();
    EXPECT_FALSE(Frame(1)->Visible()) << "no selection frame without keyboard or panel";
    Key("Right");
    Key("1");
    Key("Return");
    EXPECT_EQ(State(), stAnswer);
    EXPECT_EQ(window->currentTask.chosenPosition, 1);
}

TEST_F(Keys, TheSkipKeyActsOnlyWhileTheAnswerIsAwaited) {
    Load(kvrtest::BasicContent(2, 8));
    Start();
    ASSERT_TRUE(TickUntilState(stPictures));
    Key("+", true);
    EXPECT_EQ(State(), stPictures);
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key("+"); // the main keyboard's plus is no skip
    EXPECT_EQ(State(), stAnswer);
    Key("+", true);
    EXPECT_EQ(State(), stNextTask) << "the next task follows at once";
    EXPECT_EQ(data->currentLevel.correct, 0);
    EXPECT_EQ(data->currentLevel.total, 1);
}

// A structure whose sentence marks neither picture has no right answer: the
// skip has nothing to record, so it takes nothing back.
TEST_F(Keys, ASkipOfATaskWithoutARightPictureTakesNothingBack) {
    Load("STRUKTURY\nkot # pies 1. Kot goni psa\nkot # pies 2. Pies goni kota\n");
    Panel().CkZestawy->SetChecked(true);
    Panel().RBStruktury->SetChecked(true);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    ASSERT_EQ(window->currentTask.correctPosition, -1);
    Key("+", true);
    Key("+", true);
    EXPECT_GE(data->currentLevel.correct, 0);
    EXPECT_EQ(data->currentLevel.correct + data->currentLevel.incorrect + data->currentLevel.timeExpired,
              data->currentLevel.total);
}

TEST_F(Keys, ASkipThatClosesTheEpisodeLeavesTheNextOneAtZero) {
    Load(kvrtest::BasicContent(2, 4));
    Start();
    for (int task = 0; task < 3; ++task) {
        ASSERT_TRUE(TickUntilState(stAnswer));
        Key(std::to_string(Right()));
        ASSERT_TRUE(TickUntilState(stPictures));
    }
    ASSERT_TRUE(TickUntilState(stAnswer));
    ASSERT_TRUE(data->levelRecords.empty());
    Key("+", true);
    ASSERT_EQ(data->levelRecords.size(), 1U);
    EXPECT_EQ(data->levelRecords[0].correct, 4) << "the skip stays in the closed episode";
    EXPECT_EQ(data->currentLevel.correct, 0);
    EXPECT_EQ(data->currentLevel.level, 2);
}

TEST_F(Keys, EscEndsTheTrainingForEightSecondsOrClosesTheEndAtOnce) {
    const std::vector<std::pair<const char*, TrainingState>> states = {
        {"instruction", stInstruction}, {"pictures", stPictures}, {"answer", stAnswer}, {"pause", stPause}};
    for (const auto& [name, where] : states) {
        Load(kvrtest::BasicContent(1, 8));
        Start();
        ASSERT_TRUE(TickUntilState(where == stPause ? stAnswer : where)) << name;
        if (where == stPause) {
            Key("Pause");
        }
        Key("Esc");
        EXPECT_EQ(State(), stEnd) << name;
        EXPECT_EQ(MainText(), "KONIEC TRENINGU") << name;
        EXPECT_FALSE(window->summaryPanel->Visible()) << name;
        EXPECT_EQ(window->currentTask.aborted, 1) << name;
        EXPECT_EQ(TicksUntilClosed(), 81) << name << ": 8.0 s counted down in single precision";
        EXPECT_EQ(results.size(), 1U) << name;
        results.clear();
        window.reset();
    }
    Load(kvrtest::BasicContent(1, 8));
    Start();
    Key("Esc");
    Key("Esc");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(results.size(), 1U);
}

TEST_F(Keys, KeysOnTheDiagnosticControlsReachTheWindow) {
    Load(kvrtest::BasicContent(1, 8));
    ToAnswer();
    kvr::uitest::PressKey(*window->BReplay, std::to_string(Right()));
    EXPECT_EQ(State(), stAnswered);
    kvr::uitest::PressKey(*window->BEditInfo, "Esc");
    EXPECT_EQ(State(), stEnd);
}

TEST_F(Keys, TheWindowClosesOnlyAtTheEnd) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    for (const TrainingState state :
         {stInstruction, stPictures, stAnswer, stAnswered, stResult, stNextTask}) {
        ASSERT_TRUE(TickUntil([&] {
            if (State() == stAnswer && state != stAnswer) {
                Key(std::to_string(Right()));
            }
            return State() == state;
        }));
        window->Close();
        EXPECT_FALSE(Closed()) << StateName(state);
    }
    Key("Pause");
    window->Close();
    EXPECT_FALSE(Closed());
    Key("Pause");
    window->BZamknij->Click();
    EXPECT_EQ(State(), stEnd);
    EXPECT_EQ(MainText(), "KONIEC TRENINGU");
    window->Close();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(results.size(), 1U);
}

// Pausing in each state and resuming: where the training goes on.
TEST_F(Keys, APausedStateStartsAgainAfterThePause) {
    struct Case {
        TrainingState paused;
        TrainingState resumed;
        bool analysis;
    };
    const Case cases[] = {
        {stInstruction, stInstruction, false},
        {stNextTask, stNextTask, false},
        {stPictures, stPictures, false},
        {stPresentation, stPresentation, false},
        {stAnswer, stAnswer, false},
        {stResult, stResult, false},
        {stWrong, stWrong, false},
        {stTimeExpired, stTimeExpired, false},
        {stResult, stResult, true},
    };
    for (const Case& c : cases) {
        Load(kvrtest::BasicContent(2, 8));
        SetResponseLimit(c.paused == stTimeExpired ? 3 : 30);
        Panel().CkTextPrezentacji->SetChecked(true);
        Panel().RBAnaliza->SetChecked(c.analysis);
        Start();
        const bool wrong = c.paused == stWrong || c.analysis;
        ASSERT_TRUE(TickUntil([&] {
            if (State() == stAnswer && c.paused != stAnswer && c.paused != stTimeExpired) {
                Key(std::to_string(wrong ? Right() % window->pictureCount + 1 : Right()));
            }
            return State() == c.paused;
        })) << StateName(c.paused);
        const int pauses =
            window->currentTask.levelRecord != nullptr ? window->currentTask.levelRecord->pauseCount : 0;
        Key("Pause");
        EXPECT_EQ(State(), stPause);
        EXPECT_EQ(MainText(), "PAUZA");
        EXPECT_TRUE(window->summaryPanel->Visible());
        EXPECT_FALSE(Picture(1)->Visible());
        if (TrainingLevel* record = window->currentTask.levelRecord) {
            EXPECT_EQ(record->pauseCount, pauses + 1);
            const int work = record->workTicks;
            const int paused = record->pauseTicks;
            Tick(50);
            EXPECT_EQ(record->workTicks, work) << "a pause is no working time";
            EXPECT_EQ(record->pauseTicks, paused + 50);
        }
        Key("1"); // keys other than Pause and Esc are ignored
        EXPECT_EQ(State(), stPause);
        Key("Pause");
        EXPECT_EQ(State(), c.resumed) << StateName(c.paused);
        EXPECT_FALSE(window->summaryPanel->Visible());
        window.reset();
    }
}

TEST_F(Keys, NoPauseWhileTheAnswerIsBeingTakenOrAtTheEnd) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key(std::to_string(Right()));
    ASSERT_EQ(State(), stAnswered);
    Key("Pause");
    EXPECT_EQ(State(), stAnswered);
    Key("Esc");
    Key("Pause");
    EXPECT_EQ(State(), stEnd);
}

TEST_F(Keys, TheTempoDialogChangesTheDurations) {
    Load(kvrtest::BasicContent(2, 8));
    ToAnswer();
    EXPECT_EQ(window->tempo, 2);
    kvr::uitest::Post([this] {
        auto* dialog = dynamic_cast<TForm*>(window->Components(window->ComponentCount() - 1));
        if (auto* fast = dialog != nullptr ? dynamic_cast<TRadioButton*>(dialog->FindComponent("RBSzybkie"))
                                           : nullptr) {
            fast->SetChecked(true);
        }
        ASSERT_NE(dialog, nullptr);
        dialog->Close();
    });
    Key("*", true);
    EXPECT_EQ(window->tempo, 3);
    EXPECT_EQ(data->settings.tempo, 3);
    Key(std::to_string(Right()));
    ASSERT_TRUE(TickUntilState(stPictures));
    int ticks = 0;
    while (State() == stPictures) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 7);
}

} // namespace
