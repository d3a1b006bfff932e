#include "TrainingFixture.h"

#include "platform/core/Formatting.h"

namespace {

// Every record the host's callback received.
std::vector<TRN_RESULTS> received;
void Receive(TRN_RESULTS& results) {
    received.push_back(results);
}

class Results : public TrainingFixture {
protected:
    Results() { received.clear(); }

    TrainingLevel Record(int level, int correct, int incorrect, int expired, float responseSum) const {
        TrainingLevel record;
        record.level = level;
        record.correct = correct;
        record.incorrect = incorrect;
        record.timeExpired = expired;
        record.total = correct + incorrect + expired;
        record.minResponse = 100.0F;
        record.meanResponse = responseSum;
        record.endedBeforeTime = 1;
        return record;
    }
};

TEST_F(Results, ScoreAndMeanResponseFollowTheFormula) {
    struct Case {
        int correct, incorrect, expired;
        float responseSum;
        float score, mean;
    };
    // 6 of 8 right with 2 time-outs: (0.75 - 0.5) / (1 + 0.25 * 0.8) * 200.
    for (const Case& c : {Case{3, 1, 0, 10.0F, 50.0F, 2.5F}, Case{5, 0, 5, 10.0F, 0.0F, 2.0F},
                          Case{4, 0, 0, 4.0F, 100.0F, 1.0F}, Case{0, 4, 0, 8.0F, -100.0F, 2.0F},
                          Case{6, 0, 2, 12.0F, 250.0F / 6.0F, 2.0F}}) {
        Load(BasicContent(1, 6));
        data->StartLevel();
        data->levelRecords = {Record(3, c.correct, c.incorrect, c.expired, c.responseSum)};
        data->resultsCallback = Receive;
        data->exerParam1 = 11;
        data->exerParam2 = 22;
        received.clear();
        data->FinishTraining();
        ASSERT_EQ(received.size(), 1U);
        const TRN_RESULTS& r = received[0];
        EXPECT_EQ(r.total, c.correct + c.incorrect + c.expired);
        EXPECT_FLOAT_EQ(r.score, c.score);
        EXPECT_FLOAT_EQ(r.meanResponse, c.mean);
        EXPECT_EQ(r.scoreMax, 100.0);
        EXPECT_EQ(r.exerParam1, 11);
        EXPECT_EQ(r.exerParam2, 22);
        EXPECT_EQ(r.propsText, window->SettingsText());
    }
}

TEST_F(Results, EmptyTrailingRecordsAreDroppedAndTheLogEntriesAreExact) {
    Load(BasicContent(1, 6));
    data->StartLevel();
    TrainingLevel first = Record(4, 3, 1, 0, 8.0F);
    first.workTicks = 1000; // 100 s
    first.pauseCount = 3;
    TrainingLevel second = Record(5, 2, 0, 0, 2.0F);
    second.pauseCount = 2;
    data->levelRecords = {first, second, Record(6, 0, 0, 0, 0.0F)};
    data->resultsCallback = Receive;
    data->FinishTraining();
    ASSERT_EQ(received.size(), 1U);
    const TRN_RESULTS& r = received[0];
    EXPECT_EQ(data->levelRecords.size(), 2U);
    EXPECT_EQ(r.levelStart, 4);
    EXPECT_EQ(r.levelStop, 5);
    EXPECT_EQ(r.pauseCount, 2) << "5 pauses over 2 records";
    EXPECT_DOUBLE_EQ(r.workTime, 1000 / 864000.0);
    EXPECT_DOUBLE_EQ(data->levelRecords[0].workTime, 1000 / 864000.0);
    const std::vector<std::string> entries = LogEntries();
    ASSERT_GE(entries.size(), 2U);
    EXPECT_EQ(entries[entries.size() - 2],
              "Ustawienia: LevelStart=4;LevelStop=5;Correct=5;Incorrect=1;Total=6;TimeExp=0;");
    // The log writes the settings text without the module prefix and the spaces.
    const std::string closing = entries.back();
    EXPECT_EQ(
        closing.rfind("Zamknięcie: Ekranow=6;CzasPracy=00:01:40;Props=CBInfoPanel=poziom;CBKategoria=", 0),
        0U)
        << closing;
    EXPECT_TRUE(closing.ends_with(";UDPoziomTF=1;UDPoziomWyzszy=80;Script=;")) << closing;
}

TEST_F(Results, WithoutRecordsTheCallbackStillGetsOneEmptyRecordAndNothingIsLogged) {
    Load(BasicContent(1, 6));
    window->UDPoziom->SetPosition(3);
    data->StartLevel();
    const std::size_t logged = LogEntries().size();
    data->FinishTraining(); // no callback yet: nothing to call
    data->resultsCallback = Receive;
    data->FinishTraining();
    ASSERT_EQ(received.size(), 1U);
    const TRN_RESULTS& r = received[0];
    EXPECT_EQ(r.total, 0);
    EXPECT_EQ(r.scoreMax, 0.0);
    EXPECT_EQ(r.endedBeforeTime, 1);
    EXPECT_EQ(r.levelStart, 3);
    EXPECT_EQ(r.levelStop, 3);
    EXPECT_FLOAT_EQ(r.minResponse, 100.0F);
    EXPECT_EQ(LogEntries().size(), logged);
}

TEST_F(Results, TrainingTimeLimitIsAtMostOneHour) {
    Load(BasicContent(1, 6), false);
    for (const auto& [minutes, limit] : {std::pair{60, EncodeTime(1, 0, 0, 0)},
                                         {45, EncodeTime(0, 45, 0, 0)},
                                         {75, EncodeTime(1, 0, 0, 0)}}) {
        data->settings.trainingMinutes = minutes;
        EXPECT_DOUBLE_EQ(data->TrainingTimeLimit(), limit) << minutes;
    }
}

TEST_F(Results, GetResultsCountsTheEpisodeInProgressOnce) {
    Load(BasicContent(2, 12));
    window->CkCzasReakcji->SetChecked(true); // 30 s to answer
    data->StartLevel();
    SngQuest task;
    TRN_RESULTS r;
    data->GetResults(r);
    EXPECT_EQ(r.total, 0);
    EXPECT_FLOAT_EQ(r.minResponse, 0.0F);
    EXPECT_EQ(r.levelStart, 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(data->NextTask(task), 1);
        ASSERT_EQ(AnswerTask(task, i == 0 ? Answer::Wrong : Answer::Right, 25.0F), 1);
    }
    data->currentLevel.pauseTicks = 50;
    data->GetResults(r);
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.correct, 2);
    EXPECT_FLOAT_EQ(r.meanResponse, 5.0F);
    EXPECT_TRUE(data->levelRecords.empty()) << "the temporary copy is removed";
    data->GetTimeFigures(r);
    EXPECT_EQ(r.total, 0);
    EXPECT_EQ(r.correct, 0);
    EXPECT_FLOAT_EQ(r.meanResponse, 15.0F) << "the undivided sum";
    EXPECT_DOUBLE_EQ(r.pauseTime, 50 / 864000.0);
    EXPECT_TRUE(r.propsText.IsEmpty());
    // The training time ends: the episode is closed into the records and
    // must not be counted a second time as if it were still running.
    ASSERT_EQ(data->NextTask(task), 1);
    task.chosenPosition = -1;
    data->currentLevel.endedBeforeTime = 0;
    ASSERT_EQ(data->RecordAnswer(task), 1);
    data->GetResults(r);
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.endedBeforeTime, 0);
}

} // namespace
