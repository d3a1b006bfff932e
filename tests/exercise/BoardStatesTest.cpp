#include "ExerciseFixture.h"

#include "controlbar/ControlPanel.h"
#include "platform/StateEvents.h"

#include <algorithm>
#include <array>

namespace {

using kvrtest::ExerciseFixture;
using kvrtest::Reply;
using enum TrainingState;

using FrameColours = std::map<int, TColor>;
using Bounds = std::array<int, 4>; // left, top, right, bottom

// Enough choices of two that three answers leave the run unfinished.
std::string Sentences() {
    std::string text = "zdania DOM\nstół # krzesło 1. To jest <b>stół</b>\n";
    for (int i = 2; i <= 12; ++i) {
        text += std::to_string(i) + (i % 2 == 0 ? ". Tu <b>krzesło</b> stoi\n" : ". Stoi <b>stół</b>\n");
    }
    return text;
}

const char* const kTrueFalse =
    "prawda-fałsz\n1. Kot miauczy\n2. Pies szczeka\n3. Ryba pływa\n4. Krowa pływa\n";

// What the board showed at one state entry.
struct Entry {
    TrainingState state = stNone;
    int chosen = 0;
    int correct = 0;
    FrameColours frames;
};

// The frames a state entry shows: the selection in yellow while the answer
// is awaited, the chosen one red and the right one lime once answered.
FrameColours ExpectedFrames(const Entry& entry) {
    switch (entry.state) {
    case stPictures:
    case stPresentation:
    case stRecording:
    case stAnswer:
    case stAnswered:
        return entry.chosen > 0 ? FrameColours{{entry.chosen, clYellow}} : FrameColours{};
    case stResult: {
        FrameColours frames{{entry.chosen, clRed}};
        frames[entry.correct] = clLime;
        return frames;
    }
    case stWrong:
        return {{entry.chosen, clRed}};
    default:
        return {};
    }
}

// The board on the screen through the states of a task.
class BoardStates : public ExerciseFixture {
protected:
    ~BoardStates() override { kvr::SetStateListener(nullptr); }

    void RecordEntries() {
        kvr::SetStateListener([this](const kvr::StateEntry&) {
            const SngQuest& task = window->currentTask;
            entries.push_back({State(), task.chosenPosition, task.correctPosition, ShownFrames()});
        });
    }
    void UseSentences() {
        Panel().CkZestawy->SetChecked(true);
        Panel().RBZdania->SetChecked(true);
        Panel().CBKategoria->SetItemIndex(2); // DOM in the sentences' list
    }
    // The basic set at a level whose layout is the row of three.
    void HighLevel(int pictures) {
        Load(kvrtest::BasicContent(53, 8));
        Panel().UDPoziom->SetPosition(53);
        Panel().UDNoElements->SetPosition(pictures);
    }
    void Answer(Reply reply) {
        ASSERT_TRUE(TickUntilState(stAnswer)) << StateName(State()) << " " << MainText();
        Key(std::to_string(reply == Reply::Right ? window->currentTask.correctPosition : WrongSlot()));
    }
    // The shown pictures' bounds (left, top, right, bottom), by slot.
    std::map<int, Bounds> ShownPictures() const {
        std::map<int, Bounds> shown;
        for (int slot = 1; slot <= TTavelkorShowExer::kSlots; ++slot) {
            if (const TImage* p = Picture(slot); p->Visible()) {
                shown[slot] = {p->Left(), p->Top(), p->Left() + p->Width(), p->Top() + p->Height()};
            }
        }
        return shown;
    }

    std::vector<Entry> entries;
};

// The boards the frames are watched on.
enum class Board { Sentences, TrueFalse, Four, Six };

struct FramesCase {
    const char* name;
    Board board;
    Reply first; // the answers go right and wrong in turn from this one
};

class FramesOnEachBoard : public BoardStates, public ::testing::WithParamInterface<FramesCase> {
protected:
    void LoadBoard(Board board) {
        switch (board) {
        case Board::Sentences:
            Load(Sentences());
            UseSentences();
            break;
        case Board::TrueFalse:
            Load(kTrueFalse);
            Panel().CkPrawdaFalsz->SetChecked(true);
            break;
        case Board::Four:
        case Board::Six:
            Load(kvrtest::BasicContent(1, 8));
            Panel().UDNoElements->SetPosition(board == Board::Four ? 4 : 6);
            break;
        }
    }
};

// The slot frames at every state entry of three tasks, answered right and
// wrong: a frame left red or lime by one task never shows in the next.
TEST_P(FramesOnEachBoard, EachStateShowsOnlyItsOwnFramesTaskAfterTask) {
    LoadBoard(GetParam().board);
    Panel().CkKlawiatura->SetChecked(true);
    RecordEntries();
    Start();
    Reply reply = GetParam().first;
    for (int task = 0; task < 3; ++task) {
        Answer(reply);
        reply = reply == Reply::Right ? Reply::Wrong : Reply::Right;
    }
    ASSERT_TRUE(TickUntilState(stNextTask));
    ASSERT_GE(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.state == stPictures; }),
        3);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].frames, ExpectedFrames(entries[i]))
            << "entry " << i << " " << StateName(entries[i].state);
    }
}

INSTANTIATE_TEST_SUITE_P(Exercise, FramesOnEachBoard,
                         ::testing::Values(FramesCase{"sentencesRightFirst", Board::Sentences, Reply::Right},
                                           FramesCase{"sentencesWrongFirst", Board::Sentences, Reply::Wrong},
                                           FramesCase{"trueFalseRightFirst", Board::TrueFalse, Reply::Right},
                                           FramesCase{"trueFalseWrongFirst", Board::TrueFalse, Reply::Wrong},
                                           FramesCase{"fourRightFirst", Board::Four, Reply::Right},
                                           FramesCase{"fourWrongFirst", Board::Four, Reply::Wrong},
                                           FramesCase{"sixRightFirst", Board::Six, Reply::Right},
                                           FramesCase{"sixWrongFirst", Board::Six, Reply::Wrong}),
                         [](const ::testing::TestParamInfo<FramesCase>& row) {
                             return std::string(row.param.name);
                         });

struct TooBigCase {
    const char* name;
    int pictures;
    int belowFirst; // where the Down arrow leads from slot 1
};

class BoardsTooBigForTheRow : public BoardStates, public ::testing::WithParamInterface<TooBigCase> {};

// Above level 51 the row of three is the layout; a board of more pictures is
// laid out in the grid, where every picture has a place, and the keys follow.
TEST_P(BoardsTooBigForTheRow, AreLaidOutInTheGrid) {
    const TooBigCase& c = GetParam();
    HighLevel(c.pictures);
    Start();
    for (int task = 0; task < 3; ++task) {
        ASSERT_TRUE(TickUntilState(stAnswer));
        EXPECT_EQ(window->pictureCount, c.pictures);
        const std::map<int, Bounds> shown = ShownPictures();
        for (const auto& [slot, b] : shown) {
            EXPECT_TRUE(b[0] >= 0 && b[1] >= 0 && b[2] <= window->ClientWidth() &&
                        b[3] <= window->controlBar->Top())
                << "picture " << slot << " lies outside the screen";
            for (const auto& [other, o] : shown) {
                const bool apart = b[2] <= o[0] || o[2] <= b[0] || b[3] <= o[1] || o[3] <= b[1];
                EXPECT_TRUE(other == slot || apart) << "pictures " << slot << " and " << other << " overlap";
            }
        }
        if (task == 0) { // the whole board is shown
            EXPECT_EQ(window->currentTask.chosenPosition, 1);
            Key("Down");
            EXPECT_EQ(window->currentTask.chosenPosition, c.belowFirst);
        }
        Key(std::to_string(window->currentTask.correctPosition));
    }
    const std::vector<std::string> log = LogMessages();
    const std::string told =
        "Plansza ma więcej obrazków niż układ poziomu: " + std::to_string(c.pictures) + " (poziom 53).";
    EXPECT_EQ(std::count(log.begin(), log.end(), told), 1) << "once a training";
}

INSTANTIATE_TEST_SUITE_P(Exercise, BoardsTooBigForTheRow,
                         ::testing::Values(TooBigCase{"four", 4, 3}, TooBigCase{"six", 6, 4}),
                         [](const ::testing::TestParamInfo<TooBigCase>& row) {
                             return std::string(row.param.name);
                         });

// The pictures already answered on a board stay hidden while its last
// picture's answer is praised.
TEST_F(BoardStates, TheLastAnswerOfABoardKeepsTheAnsweredPicturesHidden) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().UDNoElements->SetPosition(4);
    Start();
    for (int question = 1; question <= 4; ++question) {
        Answer(Reply::Right);
        const std::map<int, Bounds> answering = ShownPictures();
        EXPECT_EQ(answering.size(), static_cast<std::size_t>(5 - question)) << question;
        ASSERT_TRUE(TickUntilState(stResult));
        EXPECT_EQ(ShownPictures(), answering) << "question " << question;
    }
}

} // namespace
