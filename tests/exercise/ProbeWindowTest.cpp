// A probe in the exercise window: right, wrong and too late answers with
// every kind of feedback switched on, and nothing of it told.
#include "ExerciseFixture.h"

#include "controlbar/InfoPanel.h"
#include "platform/StateEvents.h"
#include "platform/UiTesting.h"

#include <filesystem>

#include <algorithm>
#include <set>

namespace {

using kvrtest::ExerciseFixture;
using kvrtest::Reply;
using enum TrainingState;

const std::set<std::string> kFeedbackRecordings = {"wav\\_ping_dobrze.wav", "wav\\_ping_źle.wav",
                                                   "std\\wav\\_saytimeexp.wav"};

class ProbeWindow : public ExerciseFixture {
protected:
    ProbeWindow() {
        kvr::SetStateListener([this](const kvr::StateEntry& entry) {
            entered.insert(static_cast<TrainingState>(entry.state));
        });
    }
    ~ProbeWindow() override { kvr::SetStateListener(nullptr); }

    // Two levels of six words, all of them trained or control; visual and
    // auditory feedback, "analiza" and the level messages on; three seconds
    // to answer.
    void LoadProbe(int session) {
        Load(kvrtest::BasicContent(2, 6));
        Panel().CkInformacjaSluchowa->SetChecked(true);
        Panel().CkInformacjaWzrokowa->SetChecked(true);
        Panel().CkInformacjaZmianyPoziomu->SetChecked(true);
        Panel().RBAnaliza->SetChecked(true);
        SetResponseLimit(3);
        std::vector<NamedRole> roles;
        for (int i = 1; i <= 12; ++i) {
            roles.push_back({"p" + std::to_string(i), 0, 0, i <= 6 ? 1 : 2, i % 2 == 0 ? 1 : 2});
        }
        ASSERT_TRUE(data->SetItemSets(roles, session, false).refused.empty());
    }

    std::set<TrainingState> entered;
};

// The patient is right, wrong and too late in turn; the pause shows no
// summary; no replay is offered; the states of feedback are never entered,
// no feedback word or coloured frame shows and no feedback recording plays;
// the settings are as they were, and the results count every item once.
TEST_F(ProbeWindow, TellsThePatientNothingOfHisAnswers) {
    LoadProbe(1);
    const AnsiString settingsBefore = Panel().SettingsText();
    Start();
    int task = 0;
    bool paused = false;
    while (!Closed() && task < 100) {
        ASSERT_TRUE(TickUntil([this] { return State() == stAnswer || Closed(); }));
        if (Closed()) {
            break;
        }
        EXPECT_FALSE(window->BReplay->Enabled()) << "task " << task;
        if (!paused) {
            paused = true;
            Key("Pause");
            ASSERT_EQ(State(), stPause);
            EXPECT_FALSE(window->summaryPanel->Visible()) << "no summary of right and wrong answers";
            Key("Pause");
            ASSERT_TRUE(TickUntilState(stAnswer));
        }
        Key("Space");
        EXPECT_EQ(State(), stAnswer) << "the replay key does nothing";
        const int right = window->currentTask.correctPosition;
        switch (task++ % 3) {
        case 0:
            Key(std::to_string(right));
            break;
        case 1:
            Key(std::to_string(WrongSlot()));
            break;
        default:
            break; // too late
        }
        bool told = false;
        ASSERT_TRUE(TickUntil([this, &told] {
            const auto frames = ShownFrames();
            told =
                told || !FeedbackWord().empty() || window->LResultWord->Visible() ||
                std::any_of(frames.begin(), frames.end(), [](const auto& f) { return f.second != clYellow; });
            return State() == stNextTask || State() == stEnd;
        }));
        EXPECT_FALSE(told) << "task " << task;
    }
    ASSERT_TRUE(TickUntil([this] { return Closed(); }));
    EXPECT_EQ(task, 12);
    for (const TrainingState feedback : {stWrong, stResult, stTimeExpired}) {
        EXPECT_FALSE(entered.contains(feedback)) << StateName(feedback);
    }
    for (const std::string& played : TakePlayed()) {
        EXPECT_FALSE(kFeedbackRecordings.contains(played)) << played;
    }
    EXPECT_EQ(Panel().SettingsText(), settingsBefore);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, 4);
    EXPECT_EQ(results[0].incorrect, 4);
    EXPECT_EQ(results[0].timeExpired, 4);
    EXPECT_EQ(results[0].total, 12);
}

std::vector<int> skippedOutcomes;

// The therapist skips every task, the last one too: each is recorded as
// skipped, and none counts as a right answer.
TEST_F(ProbeWindow, SkippedTasksCountNothing) {
    LoadProbe(3);
    skippedOutcomes.clear();
    data->answerCallback = [](const ANSWER_RECORD& answer) { skippedOutcomes.push_back(answer.outcome); };
    Start();
    while (TickUntil([this] { return State() == stAnswer || Closed(); }) && !Closed()) {
        Key("+", true);
    }
    ASSERT_TRUE(TickUntil([this] { return Closed(); }));
    EXPECT_EQ(skippedOutcomes, std::vector<int>(12, aoSkipped));
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, 0);
    EXPECT_EQ(results[0].total, 0);
}

// The same window's next training, with no probe asked for, tells again.
TEST_F(ProbeWindow, TheTrainingAfterAProbeGivesFeedbackAgain) {
    LoadProbe(2);
    Start();
    EXPECT_EQ(RunTraining(ExerciseFixture::AlwaysRight), 12);
    ASSERT_TRUE(Closed());
    TakePlayed();
    entered.clear();
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key(std::to_string(window->currentTask.correctPosition));
    ASSERT_TRUE(TickUntilState(stResult));
    EXPECT_EQ(FeedbackWord(), "DOBRZE");
    const std::vector<std::string> played = TakePlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "wav\\_ping_dobrze.wav"), played.end());
}

// A probe of a word and of a sentence: each laid out as a training of its
// set lays it out (the word on a board of four, the sentence in the row of
// three), a wrong answer left without a word or a colour, a pause without
// the summary; written to build/screenshots.
TEST_F(ProbeWindow, ScreenshotsOfAWordAndASentence) {
    Load("PODSTAWOWE\n1. kot\n2. pies\n3. ryba\n4. mysz\n5. koń\n"
         "zdania DOM\nstół # krzesło 1. Przy oknie stoi duży <b>stół</b>\n2. Na dywanie stoi "
         "<b>krzesło</b>\n");
    Panel().CkInformacjaWzrokowa->SetChecked(true);
    std::vector<NamedRole> roles;
    for (const ListedItem& item : data->SetItemSets({}, 0, false).items) {
        if (item.item == "kot" || item.kind == 3) {
            roles.push_back(
                {item.item, item.taskType, item.category, item.level, item.item == "kot" ? 1 : 2});
        }
    }
    ASSERT_EQ(roles.size(), 3U);
    ASSERT_TRUE(data->SetItemSets(roles, 1, false).refused.empty());
    const std::filesystem::path folder = KVR_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const auto shot = [this, &folder](const std::string& name) {
        kvr::uitest::Flush();
        EXPECT_TRUE(kvr::GrabToPng(*window, folder / ("exercise-probe-" + name + ".png"))) << name;
    };
    Start();
    std::set<std::string> shots;
    while (!Closed()) {
        ASSERT_TRUE(TickUntil([this] { return State() == stAnswer || Closed(); }));
        if (Closed()) {
            break;
        }
        const bool sentence = window->currentTask.kind == 3;
        if (sentence && !shots.contains("pause")) {
            Key("Pause");
            shot("pause");
            shots.insert("pause");
            Key("Pause");
            ASSERT_TRUE(TickUntilState(stAnswer));
        }
        EXPECT_EQ(window->pictureCount, sentence ? 2 : 4);
        Key(std::to_string(WrongSlot()));
        ASSERT_EQ(State(), stAnswered);
        const std::string name = sentence ? "sentence-wrong" : "word-wrong";
        if (!shots.contains(name)) {
            shot(name);
            shots.insert(name);
        }
        ASSERT_TRUE(TickUntil([this] { return State() != stAnswered; }));
        EXPECT_TRUE(State() == stNextTask || State() == stEnd) << StateName(State());
    }
    EXPECT_EQ(shots.size(), 3U);
}

} // namespace
