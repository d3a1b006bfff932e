#include "TrainingFixture.h"

#include "settings/SettingsDescription.h"
#include "training/LevelLogic.h"
#include "training/SettingsLink.h"

#include "platform/ParamList.h"

#include <algorithm>
#include <set>

namespace {

class LevelLogicTest : public TrainingFixture {
protected:
    void SetCounts(int correct, int total) {
        data->currentLevel.correct = correct;
        data->currentLevel.total = total;
    }
    std::string Text(const TEdit* edit) const { return edit->Text().ToUtf8(); }
};

struct EpisodeStartCase {
    const char* name;
    void (*choose)(TTavelkorPanelForm& window); // what the therapist sets
    int taskType, category, level, elementCount;
};

class EpisodeStart : public LevelLogicTest, public ::testing::WithParamInterface<EpisodeStartCase> {};

// The level record an episode starts from: the table, topic, level and board
// size the task generator is handed.
TEST_P(EpisodeStart, TakesTheTableTopicLevelAndBoardFromTheSettings) {
    const EpisodeStartCase& c = GetParam();
    Load(BasicContent(1, 6));
    c.choose(*window);
    data->StartLevel();
    const TrainingLevel& level = data->currentLevel;
    EXPECT_EQ(level.taskType, c.taskType);
    EXPECT_EQ(level.category, c.category);
    EXPECT_EQ(level.level, c.level);
    EXPECT_EQ(level.elementCount, c.elementCount);
}

void Sets(TTavelkorPanelForm& window, TRadioButton* TTavelkorPanelForm::*set, int listIndex) {
    window.CkZestawy->SetChecked(true);
    (window.*set)->SetChecked(true);
    window.CBKategoria->SetItemIndex(listIndex);
    window.UDNoElements->SetPosition(6);
}

INSTANTIATE_TEST_SUITE_P(
    Training, EpisodeStart,
    ::testing::Values(
        EpisodeStartCase{"basic",
                         [](TTavelkorPanelForm& w) {
                             w.UDPoziom->SetPosition(53);
                             w.UDNoElements->SetPosition(6);
                         },
                         0, 0, 53, 6},
        EpisodeStartCase{"words", [](TTavelkorPanelForm& w) { Sets(w, &TTavelkorPanelForm::RBSlowa, 7); }, 1,
                         7, 1, 6},
        EpisodeStartCase{"definitions",
                         [](TTavelkorPanelForm& w) { Sets(w, &TTavelkorPanelForm::RBDefinicje, 0); }, 2, 0, 1,
                         6},
        EpisodeStartCase{"sentences",
                         [](TTavelkorPanelForm& w) { Sets(w, &TTavelkorPanelForm::RBZdania, 3); }, 3, 4, 1,
                         6},
        EpisodeStartCase{"wordsInContext",
                         [](TTavelkorPanelForm& w) { Sets(w, &TTavelkorPanelForm::RBSlowaKontekst, 0); }, 0,
                         0, 13, 6},
        EpisodeStartCase{"mixedWords",
                         [](TTavelkorPanelForm& w) { Sets(w, &TTavelkorPanelForm::RBSlowaWymieszane, 0); }, 0,
                         0, 27, 6},
        EpisodeStartCase{"trueFalse",
                         [](TTavelkorPanelForm& w) {
                             w.CkPrawdaFalsz->SetChecked(true);
                             w.UDPoziomTF->SetPosition(3);
                         },
                         4, 0, 3, 4},
        EpisodeStartCase{"structures",
                         [](TTavelkorPanelForm& w) {
                             w.CkZestawy->SetChecked(true);
                             w.RBStruktury->SetChecked(true);
                             w.CBStruktura->SetItemIndex(2);
                         },
                         5, 2, 0, 4}),
    [](const auto& row) { return std::string(row.param.name); });

// A settings window that holds only the start level and notes what the level
// logic asked of it: R a read, W a write.
class LevelOnlyWindow : public SettingsLink {
public:
    LevelOnlyWindow(TavelkorSettings& settings, int startLevel) : level(startLevel), settings_(settings) {}
    void ReadSettings() override {
        calls += 'R';
        settings_.startLevel = level;
    }
    void WriteSettings() override {
        calls += 'W';
        level = settings_.startLevel;
    }

    int level;
    std::string calls;

private:
    TavelkorSettings& settings_;
};

struct DecisionCase {
    const char* name;
    int level, correct, total;
    int result;
    const char* calls;
    char mark;
    int windowLevel; // after the decision
};

// The level logic alone, on a basic episode: a decision that lets the
// training go on writes the new level into the window and reads the window
// again; one that ends it, or an episode without answers, leaves the window alone.
class LevelDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(LevelDecision, GoesThroughTheWindowOnlyWhenTheTrainingGoesOn) {
    const DecisionCase& c = GetParam();
    TavelkorSettings settings;
    LevelOnlyWindow window(settings, c.level);
    TrainingLevel level;
    std::vector<TrainingLevel> records;
    char mark = 0;
    LevelLogic logic(level, records, mark, settings, window);
    logic.StartLevel();
    ASSERT_EQ(level.level, c.level) << "the level start reads the window first";
    level.correct = c.correct;
    level.total = c.total;
    EXPECT_EQ(logic.DecideLevel(), c.result);
    EXPECT_EQ(window.calls, c.calls);
    EXPECT_EQ(mark, c.mark);
    EXPECT_EQ(window.level, c.windowLevel);
}

INSTANTIATE_TEST_SUITE_P(Training, LevelDecision,
                         ::testing::Values(DecisionCase{"up", 5, 8, 10, 1, "RWR", 'N', 6},
                                           DecisionCase{"stays", 5, 7, 10, 1, "RWR", 'C', 5},
                                           DecisionCase{"noLevelAbove58", 58, 10, 10, 0, "R", 'N', 58},
                                           DecisionCase{"noAnswer", 5, 0, 0, 1, "R", '\0', 5}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LevelLogicTest, ThresholdsMoveTheBasicLevelAndWriteItBack) {
    struct Case {
        int correct;
        char mark;
        const char* level;
    };
    for (const Case& c : {Case{8, 'N', "6"}, Case{7, 'C', "5"}, Case{6, 'P', "4"}}) {
        Load(BasicContent(6, 6));
        window->UDPoziom->SetPosition(5);
        data->StartLevel();
        data->currentLevel.usedItems = {1, 2};
        SetCounts(c.correct, 10);
        EXPECT_EQ(data->DecideLevel(), 1);
        EXPECT_EQ(data->levelChangeMark, c.mark);
        EXPECT_EQ(Text(window->EPoziom), c.level);
        data->StartLevel();
        EXPECT_EQ(data->currentLevel.level, std::stoi(c.level));
        EXPECT_TRUE(data->currentLevel.usedItems.empty());
    }
}

// The controls the settings description names for the levels are those a
// level decision writes: in a training by level and in one of true/false
// tasks, a step up changes them and nothing else of the panel.
TEST_F(LevelLogicTest, ALevelDecisionWritesOnlyTheControlsDescribedAsTheLevels) {
    const std::vector<std::string> levels =
        DescribePanelSettings(TTavelkorPanelForm(nullptr), {}).levelControls;
    const std::set<std::string> levelControls(levels.begin(), levels.end());
    for (const bool trueFalse : {false, true}) {
        SCOPED_TRACE(trueFalse ? "true/false" : "by level");
        Load(BasicContent(6, 6));
        window->CkPrawdaFalsz->SetChecked(trueFalse);
        data->StartLevel();
        const LPAR before = CollectParams(window->Panel_Tavelkor);
        SetCounts(10, 10);
        ASSERT_EQ(data->DecideLevel(), 1);
        const LPAR after = CollectParams(window->Panel_Tavelkor);
        ASSERT_EQ(after.size(), before.size());
        std::set<std::string> changed;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (after[i].value != before[i].value) {
                changed.insert(
                    before[i].name.ToUtf8().substr(std::string(TTavelkorPanelForm::modulePrefix).size()));
            }
        }
        EXPECT_FALSE(changed.empty()) << "the level went up";
        EXPECT_TRUE(std::includes(levelControls.begin(), levelControls.end(), changed.begin(), changed.end()))
            << *changed.begin() << "...";
    }
}

TEST_F(LevelLogicTest, TheLevelStopsAtTheUpDownsRange) {
    struct Case {
        const char* name;
        int level, correct;
        int result;
        char mark;
        const char* levelAfter;
    };
    const Case cases[] = {
        {"up into the top level", 57, 10, 1, 'N', "58"},
        {"no level above 58", 58, 10, 0, 'N', "58"},
        {"the clamp keeps the lowest level", 1, 0, 1, 'P', "1"},
    };
    Load(BasicContent(1, 6));
    for (const Case& c : cases) {
        window->UDPoziom->SetPosition(c.level);
        data->StartLevel();
        SetCounts(c.correct, 10);
        EXPECT_EQ(data->DecideLevel(), c.result) << c.name;
        EXPECT_EQ(data->levelChangeMark, c.mark) << c.name;
        EXPECT_EQ(Text(window->EPoziom), c.levelAfter) << c.name;
    }
}

// The training time runs out in an episode that has no answer yet (right
// after it started): the empty episode decides nothing and is dropped, yet
// the results still say the time ran out.
TEST_F(LevelLogicTest, AnEmptyEpisodeAtTheEndOfTheTimeLeavesTheLevelAndSaysTheTimeRanOut) {
    struct Case {
        const char* name;
        int answeredBefore; // right answers before the empty episode (4: one closed episode)
        int levelAfter;
        std::size_t recordsKept;
    };
    for (const Case& c : {Case{"no answer at all", 0, 1, 0U}, Case{"after a closed episode", 4, 2, 1U}}) {
        Load(BasicContent(3, 4));
        data->ClearLevelRecords();
        data->StartLevel();
        SngQuest task;
        for (int i = 0; i < c.answeredBefore; ++i) {
            ASSERT_EQ(data->NextTask(task), 1) << c.name;
            ASSERT_EQ(AnswerTask(task, Answer::Right), 1) << c.name;
        }
        ASSERT_EQ(data->levelRecords.size(), c.recordsKept) << c.name;
        ASSERT_EQ(data->NextTask(task), 1) << c.name;
        const char markBefore = data->levelChangeMark;
        task.chosenPosition = -1;
        data->currentLevel.endedBeforeTime = 0;
        EXPECT_EQ(data->RecordAnswer(task), 1) << c.name;
        EXPECT_EQ(data->levelChangeMark, markBefore) << c.name << ": no decision on 0 of 0";
        EXPECT_EQ(Text(window->EPoziom), std::to_string(c.levelAfter)) << c.name;
        EXPECT_EQ(data->NextTask(task), 0) << c.name;
        TRN_RESULTS seen;
        static TRN_RESULTS* out = nullptr;
        out = &seen;
        data->resultsCallback = [](TRN_RESULTS& r) { *out = r; };
        data->FinishTraining();
        EXPECT_EQ(data->levelRecords.size(), c.recordsKept) << c.name << ": the empty episode is dropped";
        EXPECT_EQ(seen.total, c.answeredBefore) << c.name;
        EXPECT_EQ(seen.endedBeforeTime, 0) << c.name;
    }
}

TEST_F(LevelLogicTest, WordsGoOnToDefinitionsAfterTransportAndSentencesWrap) {
    Load(BasicContent(1, 6));
    window->CkZestawy->SetChecked(true);
    window->RBSlowa->SetChecked(true);
    window->CBKategoria->SetItemIndex(7);
    data->StartLevel();
    SetCounts(9, 10);
    EXPECT_EQ(data->DecideLevel(), 1);
    EXPECT_EQ(data->settings.setCode, 2);
    EXPECT_EQ(data->settings.category, 0);
    EXPECT_TRUE(window->RBDefinicje->Checked());
    EXPECT_EQ(window->CBKategoria->ItemIndex(), 0);

    window->RBZdania->SetChecked(true);
    window->CBKategoria->SetItemIndex(5);
    data->StartLevel();
    EXPECT_EQ(data->currentLevel.category, 7) << "the sixth listed sentence category is TRANSPORT";
    SetCounts(9, 10);
    EXPECT_EQ(data->DecideLevel(), 1);
    EXPECT_EQ(data->settings.setCode, 3);
    EXPECT_EQ(data->settings.category, 0);
    EXPECT_EQ(window->CBKategoria->ItemIndex(), 0);
    SetCounts(7, 10);
    EXPECT_EQ(data->DecideLevel(), 1);
    EXPECT_EQ(data->levelChangeMark, 'C') << "no way down";
}

TEST_F(LevelLogicTest, StructuresChangeOnlyAutomaticallyAndWithinTheSix) {
    struct Case {
        bool autoSets;
        int structure;
        int correct;
        int result;
        int structureAfter;
    };
    for (const Case& c : {Case{true, 2, 9, 1, 3}, Case{true, 2, 5, 1, 1}, Case{true, 5, 9, 0, 5},
                          Case{true, 0, 5, 0, 0}, Case{false, 2, 9, 0, 2}, Case{true, 2, 7, 1, 2}}) {
        Load(BasicContent(1, 6));
        window->CkZestawy->SetChecked(true);
        window->RBStruktury->SetChecked(true);
        window->CkAutoZestawy->SetChecked(c.autoSets);
        window->CBStruktura->SetItemIndex(c.structure);
        data->StartLevel();
        EXPECT_EQ(data->currentLevel.category, c.structure);
        EXPECT_EQ(data->currentLevel.level, 0);
        SetCounts(c.correct, 10);
        EXPECT_EQ(data->DecideLevel(), c.result) << c.structure << " " << c.correct;
        EXPECT_EQ(window->CBStruktura->ItemIndex(), c.structureAfter) << c.structure << " " << c.correct;
    }
}

TEST_F(LevelLogicTest, AnswersAreCountedWithTheirResponseTimes) {
    Load(BasicContent(1, 12));
    window->CkCzasReakcji->SetChecked(true);
    data->StartLevel();
    SngQuest task;
    ASSERT_EQ(data->NextTask(task), 1);
    EXPECT_EQ(task.responseLimit, 30);
    ASSERT_EQ(AnswerTask(task, Answer::Right, 2.5F), 1);
    EXPECT_FLOAT_EQ(data->currentLevel.minResponse, 27.5F);
    EXPECT_FLOAT_EQ(data->currentLevel.meanResponse, 27.5F);
    ASSERT_EQ(data->NextTask(task), 1);
    ASSERT_EQ(AnswerTask(task, Answer::Expired, 0.0F), 1);
    ASSERT_EQ(data->NextTask(task), 1);
    ASSERT_EQ(AnswerTask(task, Answer::Wrong, 10.0F), 1);
    const TrainingLevel& level = data->currentLevel;
    EXPECT_EQ(level.correct, 1);
    EXPECT_EQ(level.incorrect, 1);
    EXPECT_EQ(level.timeExpired, 1);
    EXPECT_EQ(level.total, 3);
    EXPECT_FLOAT_EQ(level.meanResponse, 27.5F + 20.0F) << "a time-out adds no response time";
    EXPECT_FLOAT_EQ(level.maxResponse, 27.5F);
    EXPECT_FLOAT_EQ(level.minResponse, 20.0F);
}

TEST_F(LevelLogicTest, WithoutResponseLimitTheLimitIsTwiceTheTrainingTime) {
    Load(BasicContent(1, 6));
    window->UDCzasTreningu->SetPosition(60);
    data->StartLevel();
    EXPECT_EQ(data->currentLevel.trainingLeft, 3600);
    EXPECT_EQ(data->currentLevel.responseLimit, 10000);
    window->UDCzasTreningu->SetPosition(45);
    data->StartLevel();
    EXPECT_EQ(data->currentLevel.responseLimit, 10000);
}

TEST_F(LevelLogicTest, AnAbortCountsTheEpisodeWithThreeAnswersAndOnlyOnce) {
    for (int answers : {2, 3}) {
        Load(BasicContent(1, 12));
        data->StartLevel();
        SngQuest task;
        for (int i = 0; i < answers; ++i) {
            ASSERT_EQ(data->NextTask(task), 1);
            ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
        }
        ASSERT_EQ(data->NextTask(task), 1);
        task.aborted = 1;
        EXPECT_EQ(data->RecordAnswer(task), 0);
        EXPECT_EQ(data->levelRecords.size(), answers >= 3 ? 1U : 0U);
        EXPECT_EQ(data->NextTask(task), 0);
        EXPECT_EQ(data->RecordAnswer(task), 0) << "a second abort";
        EXPECT_EQ(data->levelRecords.size(), answers >= 3 ? 1U : 0U) << "the episode is not counted twice";
    }
}

// The window's click on the correct picture after a time-out.
int ClickAfterTimeOut(TTavelkorData& data, SngQuest& task) {
    task.chosenPosition = task.correctPosition;
    task.timeoutClick = 1;
    const int result = data.RecordAnswer(task);
    task.timeoutClick = 0;
    return result;
}

TEST_F(LevelLogicTest, ATimeOutIsOneAnswerAndTheClickAfterItOnlyMovesTheBoardOn) {
    Load(BasicContent(1, 12));
    window->CkCzasReakcji->SetChecked(true);
    data->StartLevel();
    SngQuest task;
    ASSERT_EQ(data->NextTask(task), 1);
    const int first = data->currentLevel.item;
    ASSERT_EQ(AnswerTask(task, Answer::Expired, 0.0F), 1);
    const int second = data->currentLevel.item;
    ASSERT_EQ(ClickAfterTimeOut(*data, task), 1);
    const TrainingLevel& level = data->currentLevel;
    EXPECT_EQ(level.timeExpired, 1);
    EXPECT_EQ(level.correct, 0);
    EXPECT_EQ(level.total, 1);
    EXPECT_FLOAT_EQ(level.meanResponse, 0.0F) << "the click is no response";
    EXPECT_FLOAT_EQ(level.maxResponse, 0.0F);
    EXPECT_EQ(level.usedItems, (std::vector<int>{first, second}));
    EXPECT_NE(level.item, second) << "the board moved on by two";
}

// A board of four in a run of four: the fourth question closes the episode.
TEST_F(LevelLogicTest, ATimeOutThatClosesItsEpisodeLeavesTheClickNothingToCount) {
    Load(BasicContent(2, 4));
    data->ClearLevelRecords();
    data->StartLevel();
    SngQuest task;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(data->NextTask(task), 1);
        ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
    }
    ASSERT_EQ(data->NextTask(task), 1);
    ASSERT_EQ(AnswerTask(task, Answer::Expired, 0.0F), 1);
    ASSERT_EQ(data->levelRecords.size(), 1U) << "the time-out closed the episode";
    EXPECT_EQ(data->levelChangeMark, 'C') << "3 of 4 is between the thresholds";
    ASSERT_EQ(ClickAfterTimeOut(*data, task), 1);
    const TrainingLevel& closed = data->levelRecords.back();
    EXPECT_EQ(closed.correct, 3);
    EXPECT_EQ(closed.timeExpired, 1);
    EXPECT_EQ(closed.total, 4);
    const TrainingLevel& fresh = data->currentLevel;
    EXPECT_EQ(fresh.total, 0);
    EXPECT_EQ(fresh.correct, 0);
    EXPECT_TRUE(fresh.usedItems.empty()) << "the new episode starts clean";
    EXPECT_EQ(data->levelRecords.size(), 1U);
    EXPECT_EQ(data->NextTask(task), 1) << "the new episode runs";
}

TEST_F(LevelLogicTest, AnAbortRightAfterATimeOutKeepsTheEpisodeWithItsRealCounts) {
    Load(BasicContent(1, 12));
    data->ClearLevelRecords();
    data->StartLevel();
    SngQuest task;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(data->NextTask(task), 1);
        ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
    }
    ASSERT_EQ(data->NextTask(task), 1);
    ASSERT_EQ(AnswerTask(task, Answer::Expired, 0.0F), 1);
    ASSERT_EQ(ClickAfterTimeOut(*data, task), 1);
    ASSERT_EQ(data->NextTask(task), 1);
    task.aborted = 1;
    EXPECT_EQ(data->RecordAnswer(task), 0);
    ASSERT_EQ(data->levelRecords.size(), 1U) << "three answers: the episode counts";
    const TrainingLevel& record = data->levelRecords.back();
    EXPECT_EQ(record.correct, 2);
    EXPECT_EQ(record.timeExpired, 1);
    EXPECT_EQ(record.total, 3);
}

TEST_F(LevelLogicTest, RecordAnswerRefusesIndicesThatAddressNoItem) {
    Load(BasicContent(1, 6));
    data->StartLevel();
    SngQuest task;
    ASSERT_EQ(data->NextTask(task), 1);
    data->currentLevel.item = 6;
    task.chosenPosition = 1;
    EXPECT_EQ(data->RecordAnswer(task), -1);
    EXPECT_EQ(data->currentLevel.total, 0);
}

TEST_F(LevelLogicTest, ReadSettingsDerivesTheSetCodeAndLogsTheTwelvePairs) {
    Load(BasicContent(1, 6));
    window->UDPoziom->SetPosition(5);
    data->StartLevel();
    EXPECT_EQ(LogEntries().back(), "Właściwości: Poziom=5;CzasTreningu=30;Podpis=1;TekstPrez=0;Zestawy=0;"
                                   "Elementow=4;AutoZestawy=1;PrawdaFalsz=0;PoziomPrFalsz=1;Zestaw=0;"
                                   "Kategoria=Ludzie;Struktura=dlugopis;");
    window->UDPoziom->SetPosition(7);
    window->CkZestawy->SetChecked(true);
    window->RBDefinicje->SetChecked(true);
    data->ReadSettings();
    EXPECT_EQ(data->settings.setCode, 2);
    EXPECT_EQ(data->settings.startLevel, 1);
    EXPECT_NE(LogEntries().back().find("Poziom=1;"), std::string::npos);
    EXPECT_EQ(Text(window->EPoziom), "7");

    window->CkPrawdaFalsz->SetChecked(true);
    window->UDPoziomTF->SetPosition(3);
    data->StartLevel();
    EXPECT_EQ(data->settings.setCode, 4);
    EXPECT_EQ(data->currentLevel.level, 3);

    window->CkZestawy->SetChecked(true);
    window->RBZdania->SetChecked(true);
    window->CBKategoria->SetItemIndex(3);
    data->ReadSettings();
    EXPECT_EQ(data->settings.category, 4) << "KLIMAT";
    window->CBKategoria->SetItemIndex(0);
    data->WriteSettings();
    EXPECT_EQ(window->CBKategoria->ItemIndex(), 3);
}

struct TempoCase {
    const char* name;
    int tempo;   // in the speed box at the level start
    int changed; // chosen in the tempo dialog during the episode
};

class TempoAtALevelChange : public LevelLogicTest, public ::testing::WithParamInterface<TempoCase> {};

// The tempo dialog changes the copy during a training; the level change
// writes it back into the speed box.
TEST_P(TempoAtALevelChange, TheTempoComesFromTheSpeedBoxAndGoesBack) {
    const TempoCase& c = GetParam();
    Load(BasicContent(1, 6));
    window->UDPoziom->SetPosition(5);
    window->CBSzybkosc->SetItemIndex(c.tempo - 1);
    data->StartLevel();
    EXPECT_EQ(data->Settings().tempo, c.tempo);
    data->SetTempo(c.changed);
    EXPECT_EQ(data->Settings().tempo, c.changed);
    SetCounts(10, 10);
    ASSERT_EQ(data->DecideLevel(), 1);
    EXPECT_EQ(window->CBSzybkosc->ItemIndex(), c.changed - 1);
    EXPECT_EQ(data->Settings().tempo, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Training, TempoAtALevelChange,
                         ::testing::Values(TempoCase{"slowToNormal", 1, 2}, TempoCase{"normalToFast", 2, 3},
                                           TempoCase{"fastToSlow", 3, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LevelLogicTest, ReadSettingsClampsTheEditsFirst) {
    Load(BasicContent(1, 6));
    window->EPoziom->SetText("70");
    data->StartLevel();
    EXPECT_EQ(data->currentLevel.level, 58);
    EXPECT_EQ(Text(window->EPoziom), "58");
}

TEST_F(LevelLogicTest, WriteSettingsLeavesFiveControlsAndUnusedSetButtonsAlone) {
    Load(BasicContent(1, 6));
    window->CkZestawy->SetChecked(true);
    window->RBDefinicje->SetChecked(true);
    window->CkZestawy->SetChecked(false); // back to training by level, definitions still chosen
    data->ReadSettings();
    window->ELiczbaPoprawek->SetText("3");
    window->CkInformacjaZmianyPoziomu->SetChecked(true);
    window->CBInfoPanel->SetItemIndex(1);
    window->CkPonownaPrez->SetChecked(false);
    window->EOpoznienie->SetText("20");
    data->settings.trainingMinutes = 45;
    data->WriteSettings();
    EXPECT_EQ(Text(window->ECzasTreningu), "45");
    EXPECT_EQ(Text(window->ELiczbaPoprawek), "3");
    EXPECT_TRUE(window->CkInformacjaZmianyPoziomu->Checked());
    EXPECT_EQ(window->CBInfoPanel->ItemIndex(), 1);
    EXPECT_FALSE(window->CkPonownaPrez->Checked());
    EXPECT_EQ(Text(window->EOpoznienie), "20");
    EXPECT_TRUE(window->CkPoziom->Checked());
    EXPECT_TRUE(window->RBDefinicje->Checked()) << "the set chosen for later stays chosen";
}

} // namespace
