#include "ExerciseFixture.h"

#include "controlbar/CClock.h"
#include "controlbar/ControlPanel.h"
#include "platform/UiTesting.h"

#include <map>

namespace {

using kvrtest::ExerciseFixture;
using kvrtest::Reply;
using enum TrainingState;

constexpr TColor kCorrectWord = 24612;
constexpr TColor kWrongWord = 8416;

// Sentences of the category "DOM": choices of two pictures with a question.
const char* const kSentences = "zdania DOM\n"
                               "stół # krzesło 1. To jest <b>stół</b>\n"
                               "2. Tu <b>krzesło</b> stoi\n"
                               "3. Stoi <b>stół</b>\n"
                               "4. Jest <b>krzesło</b>\n";

// Basic-set items whose sentence leaves a gap: they bring a second recording.
std::string GapItems(int count) {
    std::string text = "PODSTAWOWE\n";
    for (int i = 1; i <= count; ++i) {
        const std::string word = "p" + std::to_string(i);
        text += std::to_string(i) + ". " + word + "… " + word + " tu jest\n";
    }
    return text;
}

class Answers : public ExerciseFixture {
protected:
    void AnswerWith(Reply reply) {
        ASSERT_TRUE(TickUntilState(stAnswer));
        const int right = window->currentTask.correctPosition;
        Key(std::to_string(reply == Reply::Right ? right : WrongSlot()));
    }
    std::vector<bool> ShownPictures() const {
        std::vector<bool> shown;
        for (int slot = 1; slot <= TTavelkorShowExer::kSlots; ++slot) {
            shown.push_back(Picture(slot)->Visible());
        }
        return shown;
    }
    void UseSentences() {
        Panel().CkZestawy->SetChecked(true);
        Panel().RBZdania->SetChecked(true);
        Panel().CBKategoria->SetItemIndex(2); // DOM in the sentences' list
    }
};

TEST_F(Answers, ARightAnswerShowsDobrzeForThreeSecondsOrTheLengthOfItsSound) {
    for (const double ping : {1.5, 4.5}) {
        Load(kvrtest::BasicContent(1, 8), {{"wav\\_ping_dobrze.wav", ping}});
        Panel().CkInformacjaSluchowa->SetChecked(true);
        Start();
        AnswerWith(Reply::Right);
        EXPECT_EQ(State(), stAnswered);
        ASSERT_TRUE(TickUntilState(stResult));
        EXPECT_EQ(window->LResultWord->Caption().ToUtf8(), "DOBRZE");
        EXPECT_EQ(window->LResultWord->Font()->Color(), kCorrectWord);
        EXPECT_EQ(FeedbackWord(), "DOBRZE");
        const int right = window->currentTask.correctPosition;
        EXPECT_EQ(ShownFrames(), (std::map<int, TColor>{{right, clLime}}));
        int ticks = 0;
        while (State() == stResult) {
            Tick();
            ++ticks;
        }
        // Counted down in single precision, 3.0 s lasts 31 ticks and 4.0 s 41.
        EXPECT_EQ(ticks, ping > 3.0 ? 41 : 31) << ping;
        window.reset();
    }
}

TEST_F(Answers, AClickEndsTheFeedbackEarly) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    AnswerWith(Reply::Right);
    ASSERT_TRUE(TickUntilState(stResult));
    ClickAt(5, 5);
    EXPECT_EQ(State(), stNextTask);
}

TEST_F(Answers, DetectionShowsZleWithTheChosenFrameRedAndGoesOn) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    AnswerWith(Reply::Wrong);
    const int chosen = window->currentTask.chosenPosition;
    ASSERT_TRUE(TickUntilState(stWrong));
    EXPECT_EQ(window->LResultWord->Caption().ToUtf8(), "ŹLE");
    EXPECT_EQ(window->LResultWord->Font()->Color(), kWrongWord);
    EXPECT_EQ(window->LResultWord->Font()->Size(), 1024 / 22);
    EXPECT_EQ(FeedbackWord(), "ŹLE");
    EXPECT_EQ(ShownFrames(), (std::map<int, TColor>{{chosen, clRed}}));
    int ticks = 0;
    while (State() == stWrong) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 31);
    EXPECT_EQ(State(), stNextTask);
}

TEST_F(Answers, AnalysisBlinksTheRightPictureAndReplaysWithoutLimit) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().RBAnaliza->SetChecked(true);
    Panel().UDLiczbaPowtPrez->SetPosition(0);
    Start();
    AnswerWith(Reply::Wrong);
    const int chosen = window->currentTask.chosenPosition;
    const int right = window->currentTask.correctPosition;
    ASSERT_TRUE(TickUntilState(stResult));
    EXPECT_EQ(ShownFrames(), (std::map<int, TColor>{{chosen, clRed}, {right, clLime}}));
    EXPECT_TRUE(window->BReplay->Enabled());
    EXPECT_EQ(window->controlBar->ReplaySymbol(), nullptr) << "no extra presentations were allowed";
    // The right picture's frame blinks every 350 ms.
    for (int i = 0; i < 4; ++i) {
        const bool before = Frame(right)->Visible();
        clock.clock.Advance(350);
        EXPECT_NE(Frame(right)->Visible(), before) << i;
        EXPECT_TRUE(Frame(chosen)->Visible());
    }
    EXPECT_EQ(window->currentTask.extraPresentations, 0);
    const int replays = window->currentTask.replayCount;
    const std::vector<bool> board = ShownPictures();
    Key("Space");
    EXPECT_EQ(State(), stPresentation);
    EXPECT_EQ(window->currentTask.replayCount, replays + 1);
    EXPECT_EQ(ShownPictures(), board) << "the replay leaves the board as the patient answered on it";
    ASSERT_TRUE(TickUntilState(stAnswer));
    EXPECT_EQ(ShownPictures(), board);
    EXPECT_EQ(ShownFrames(), (std::map<int, TColor>{{chosen, clYellow}})) << "the selection, yellow again";
    EXPECT_FALSE(window->TimerTics->Enabled());
    const int total = window->currentTask.levelRecord->total;
    Key(std::to_string(right));
    EXPECT_EQ(window->currentTask.levelRecord->total, total + 1) << "the new answer is recorded";
    EXPECT_EQ(State(), stAnswered);
}

TEST_F(Answers, ATimeOutShowsMinalCzasCountsOnceAndMovesOn) {
    Load(kvrtest::BasicContent(1, 8));
    SetResponseLimit(3);
    Start();
    ASSERT_TRUE(TickUntilState(stTimeExpired));
    const int right = window->currentTask.correctPosition;
    EXPECT_EQ(MainText(), "MINĄŁ CZAS");
    EXPECT_TRUE(window->LMainInfo->Visible());
    EXPECT_EQ(FeedbackWord(), "MINĄŁ CZAS");
    EXPECT_EQ(ShownFrames(), (std::map<int, TColor>{{right, clLime}}));
    EXPECT_EQ(window->clickedControl, window->TExpdImage);
    const TrainingLevel& level = data->currentLevel;
    EXPECT_EQ(level.timeExpired, 1);
    EXPECT_EQ(level.total, 1);
    const std::size_t used = level.usedItems.size();
    ASSERT_TRUE(TickUntilState(stNextTask, 20)) << "2.0 / tempo seconds";
    // The click on the right picture moved the board on and counted nothing.
    EXPECT_EQ(level.usedItems.size(), used + 1);
    EXPECT_EQ(level.correct, 0);
    EXPECT_EQ(level.total, 1);
}

TEST_F(Answers, AReplayRestoresTheResponseTimeAsOftenAsAllowed) {
    Load(kvrtest::BasicContent(1, 8));
    SetResponseLimit(20);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    for (int allowed = 2; allowed > 0; --allowed) {
        EXPECT_TRUE(window->controlBar->ReplaySymbol()->Visible());
        Tick(30);
        EXPECT_NEAR(window->currentTask.responseLeft, 17.0F, 0.001F);
        Key("Space");
        EXPECT_EQ(State(), stPresentation);
        EXPECT_EQ(window->currentTask.extraPresentations, allowed - 1);
        ASSERT_TRUE(TickUntilState(stAnswer));
        EXPECT_FLOAT_EQ(window->currentTask.responseLeft, 20.0F);
    }
    EXPECT_FALSE(window->BReplay->Enabled());
    EXPECT_FALSE(window->controlBar->ReplaySymbol()->Visible());
    Key("Space");
    EXPECT_EQ(State(), stAnswer);
    EXPECT_EQ(window->currentTask.replayCount, 2);
}

TEST_F(Answers, TheReplaySymbolReplaysOnlyWhileAReplayIsAllowed) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    TImage* symbol = window->controlBar->ReplaySymbol();
    ASSERT_NE(symbol, nullptr);
    ClickOn(*symbol);
    EXPECT_EQ(State(), stPresentation);
    EXPECT_EQ(window->currentTask.extraPresentations, 1);
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key(std::to_string(window->currentTask.correctPosition));
    EXPECT_FALSE(window->BReplay->Enabled());
    ASSERT_TRUE(symbol->Visible());
    ClickOn(*symbol); // still shown until the feedback covers it
    EXPECT_EQ(State(), stAnswered);
}

TEST_F(Answers, TheRecordingsAreRepeatedOnceAfterTheDelay) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    const std::string recording = "sync " + window->currentTask.recording1.ToUtf8();
    TakePlayed();
    int ticks = 0;
    while (State() == stAnswer) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(State(), stRecording);
    EXPECT_EQ(ticks, 100) << "a hundred ticks of 0.1 add up to a little over 10 s";
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{recording}));
    Tick(600);
    EXPECT_EQ(State(), stAnswer);
    EXPECT_TRUE(TakePlayed().empty());
}

TEST_F(Answers, TheRecordingsPlayInOrderWithFeedbackSounds) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().CkInformacjaSluchowa->SetChecked(true);
    SetResponseLimit(3);
    Start();
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"std\\wav\\Proszę wskazać właściwy obrazek.wav"}));
    ASSERT_TRUE(TickUntilState(stAnswer));
    const std::string first = window->currentTask.recording1.ToUtf8();
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"sync " + first}));
    AnswerWith(Reply::Right);
    ASSERT_TRUE(TickUntilState(stResult));
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"wav\\_ping_dobrze.wav"}));
    AnswerWith(Reply::Wrong);
    ASSERT_TRUE(TickUntilState(stWrong));
    EXPECT_EQ(TakePlayed().back(), "wav\\_ping_źle.wav");
    ASSERT_TRUE(TickUntilState(stTimeExpired));
    EXPECT_EQ(TakePlayed().back(), "std\\wav\\_saytimeexp.wav");
}

struct SecondRecordingCase {
    const char* name;
    std::string (*content)();
    int level;
    bool second; // a second recording is played
};

class SecondRecordings : public ExerciseFixture, public ::testing::WithParamInterface<SecondRecordingCase> {};

// A second recording follows the first after a second of silence; a name
// whose file part is only ".wav" is the content's way of giving none.
TEST_P(SecondRecordings, PlayOnlyWhenTheItemHasOne) {
    const SecondRecordingCase& c = GetParam();
    Load(c.content());
    Panel().UDPoziom->SetPosition(c.level);
    Start();
    ASSERT_TRUE(TickUntilState(stPresentation));
    TakePlayed();
    ASSERT_TRUE(TickUntilState(stAnswer));
    const SngQuest& task = window->currentTask;
    std::vector<std::string> expected = {"sync " + task.recording1.ToUtf8()};
    if (c.second) {
        expected.push_back("sync _silence_1_0.wav");
        expected.push_back("sync " + task.recording2.ToUtf8());
    }
    EXPECT_EQ(TakePlayed(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, SecondRecordings,
    ::testing::Values(
        // "wav\_najlatwiejsze\.wav"
        SecondRecordingCase{"easiestItems", [] { return kvrtest::BasicContent(1, 8); }, 1, false},
        SecondRecordingCase{"easiestGapItems", [] { return GapItems(8); }, 1, true},
        // "wav\.wav"
        SecondRecordingCase{"laterItems", [] { return kvrtest::BasicContent(27, 8); }, 27, false}),
    [](const ::testing::TestParamInfo<SecondRecordingCase>& row) { return std::string(row.param.name); });

TEST_F(Answers, ASentenceAsksItsQuestionAloudInTheThreePictureRow) {
    Load(kSentences);
    UseSentences();
    Panel().CkInformacjaSluchowa->SetChecked(true);
    Start();
    EXPECT_EQ(window->pictureCount, 3);
    ASSERT_TRUE(TickUntilState(stRecording));
    EXPECT_EQ(window->pictureCount, 2) << "a choice brings two pictures";
    EXPECT_EQ(window->currentTask.chosenPosition, 1)
        << "the selection starts on a picture, not in the middle";
    EXPECT_TRUE(Frame(1)->Visible());
    TakePlayed();
    ASSERT_TRUE(TickUntilState(stAnswer));
    EXPECT_EQ(TakePlayed(),
              (std::vector<std::string>{"sync _silence_1_0.wav", "wav\\pytania\\O_co_dokładnie_chodzi.wav"}));
    EXPECT_TRUE(window->LMainInfo->Visible());
    EXPECT_EQ(MainText(), "O co dokładnie chodzi?");
    Key("3");
    EXPECT_EQ(State(), stAnswer) << "the empty middle answers nothing";
    Key("Right");
    EXPECT_EQ(window->currentTask.chosenPosition, 2);
    Key("Return");
    EXPECT_EQ(State(), stAnswered);
}

TEST_F(Answers, WithoutMouseAnswersAPictureClickDoesNothing) {
    Load(kvrtest::BasicContent(1, 8));
    Panel().CkMysz->SetChecked(false);
    Start();
    ClickAt(5, 5);
    EXPECT_EQ(State(), stNextTask) << "the window's own click still ends the instruction";
    ASSERT_TRUE(TickUntilState(stAnswer));
    ClickPicture(window->currentTask.correctPosition);
    EXPECT_EQ(State(), stAnswer);
    ClickAt(5, 5);
    EXPECT_EQ(State(), stAnswer) << "the background is no answer";
}

TEST_F(Answers, AClickOnAPictureAnswersWithIt) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    const int right = window->currentTask.correctPosition;
    ClickPicture(right);
    EXPECT_EQ(State(), stAnswered);
    EXPECT_EQ(window->currentTask.chosenPosition, right);
    EXPECT_EQ(window->clickedControl, Picture(right));
    EXPECT_EQ(data->currentLevel.correct, 1);
}

// True/false captions lie inside the bottom of their pictures: a tap on the
// word is a tap on the picture, with mouse answers only.
TEST_F(Answers, AClickOnACaptionOverItsPictureAnswersWithThePicture) {
    for (const bool mouse : {true, false}) {
        Load("prawda-fałsz\n1. Kot miauczy\n2. Pies szczeka\n3. Ryba pływa\n");
        Panel().CkPrawdaFalsz->SetChecked(true);
        Panel().CkMysz->SetChecked(mouse);
        Start();
        ASSERT_TRUE(TickUntilState(stAnswer));
        const int right = window->currentTask.correctPosition;
        const TLabel* caption = window->captionSlots[static_cast<std::size_t>(right - 1)];
        const TImage* picture = Picture(right);
        ASSERT_TRUE(caption->Visible());
        EXPECT_GT(caption->Top(), picture->Top());
        EXPECT_LT(caption->Top() + caption->Height(), picture->Top() + picture->Height())
            << "over the picture";
        ClickOn(*caption);
        EXPECT_EQ(State(), mouse ? stAnswered : stAnswer) << mouse;
        if (mouse) {
            EXPECT_EQ(window->currentTask.chosenPosition, right);
            EXPECT_EQ(window->clickedControl, picture);
        }
    }
}

TEST_F(Answers, TheControlBarShowsTheReplaySymbolAndTheClockAsSet) {
    struct Case {
        int extra;
        bool clock;
        int percent;
    };
    for (const Case c : {Case{2, true, 50}, Case{2, false, 40}, Case{0, true, 40}, Case{0, false, 30}}) {
        Load(kvrtest::BasicContent(1, 8));
        Panel().UDLiczbaPowtPrez->SetPosition(c.extra);
        Panel().CkCzasReakcji->SetChecked(c.clock);
        Start();
        const ControlPanel* bar = window->controlBar;
        EXPECT_EQ(bar->SidePercent(), c.percent);
        EXPECT_EQ(bar->ReplaySymbol() != nullptr, c.extra > 0);
        EXPECT_EQ(bar->Clock() != nullptr, c.clock);
        EXPECT_EQ(bar->Height(), 768 / 8);
        EXPECT_EQ(bar->Top(), 768 - 768 / 8);
        EXPECT_EQ(bar->InfoValue(1) != nullptr ? bar->InfoValue(1)->Caption() : AnsiString(), "Tavelkor");
        window.reset();
    }
}

TEST_F(Answers, TheClockAndTheInfoRowsFollowTheAnswerTime) {
    Load(kvrtest::BasicContent(1, 8));
    SetResponseLimit(20);
    Panel().CBInfoPanel->SetItemIndex(2);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Tick(50);
    const ControlPanel* bar = window->controlBar;
    EXPECT_FLOAT_EQ(bar->Clock()->Fraction(), window->currentTask.responseLeft / 20.0F);
    EXPECT_NEAR(bar->Clock()->Fraction(), 0.75F, 0.001F);
    EXPECT_EQ(bar->InfoValue(4)->Caption(), "1");
    EXPECT_EQ(bar->InfoValue(5)->Caption(), "0");
    EXPECT_FALSE(bar->InfoValue(2)->Caption().IsEmpty());
    Key(std::to_string(window->currentTask.correctPosition));
    ASSERT_TRUE(TickUntilState(stAnswer));
    EXPECT_EQ(bar->InfoValue(5)->Caption(), "1");
}

} // namespace
