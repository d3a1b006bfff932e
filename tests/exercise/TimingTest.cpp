#include "ExerciseFixture.h"

#include "platform/UiTesting.h"
#include "platform/core/Formatting.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using kvrtest::ExerciseFixture;
using enum TrainingState;

// Every recording of the basic content's first items lasts two seconds.
std::map<std::string, double> TwoSecondRecordings() {
    std::map<std::string, double> seconds = {{"_silence_1_0.wav", 1.0}};
    for (int i = 1; i <= 8; ++i) {
        seconds["wav\\_najlatwiejsze\\p" + std::to_string(i) + ".wav"] = 2.0;
    }
    return seconds;
}

class Timing : public ExerciseFixture {
protected:
    // Ticks while the state lasts; their number.
    int TicksIn(TrainingState state) {
        int ticks = 0;
        while (State() == state && ticks < 100000) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(Timing, ThreeSecondsRunOutOnThe31stTickAndPlaybackUsesNoTime) {
    Load(kvrtest::BasicContent(1, 8), TwoSecondRecordings());
    SetResponseLimit(3);
    sound.blocking = true;
    Start();
    ASSERT_TRUE(TickUntilState(stPresentation));
    const std::int64_t startMs = clock.clock.ElapsedMs();
    const int workBefore = window->currentTask.levelRecord->workTicks;
    const float trainingBefore = window->currentTask.trainingLeft;
    ASSERT_TRUE(TickUntilState(stAnswer));
    // The recording blocked for two seconds (an easiest item has no second
    // recording, so no silence follows), in which the timer fired once, late,
    // and counted as one tick.
    EXPECT_GE(clock.clock.ElapsedMs() - startMs, 2000);
    const int ticks = window->currentTask.levelRecord->workTicks - workBefore;
    EXPECT_LE(ticks, 3);
    EXPECT_NEAR(trainingBefore - window->currentTask.trainingLeft, 0.1F * static_cast<float>(ticks), 0.001F);
    EXPECT_FLOAT_EQ(window->currentTask.responseLeft, 3.0F);
    EXPECT_EQ(TicksIn(stAnswer), 31);
    EXPECT_EQ(State(), stTimeExpired);
    EXPECT_EQ(MainText(), "MINĄŁ CZAS");
}

TEST_F(Timing, TheReadOutsFollowTheTimesAndTheState) {
    Load(kvrtest::BasicContent(1, 8));
    SetResponseLimit(3);
    Start();
    EXPECT_EQ(window->EState->Text(), "0");
    EXPECT_EQ(window->EGeneralTimer->Text(), "4.00");
    ASSERT_TRUE(TickUntilState(stAnswer));
    Tick(10);
    EXPECT_EQ(window->EState->Text(), "4");
    EXPECT_EQ(window->EQTime->Text(), "2.0");
    EXPECT_EQ(window->ESTime->Text(), FormatFloat("0.0", window->currentTask.trainingLeft));
    // The time carried to the next task is kept to a tenth, as shown.
    EXPECT_EQ(FormatFloat("0.0", *window->trainingTimeLeft), window->ESTime->Text());
    EXPECT_NEAR(*window->trainingTimeLeft, window->currentTask.trainingLeft, 0.05F);
}

TEST_F(Timing, TheTempoSetsHowLongThePicturesStandAlone) {
    const std::map<int, int> picturesTicks = {{1, 20}, {2, 10}, {3, 7}}; // 2.0 / tempo seconds
    for (const auto& [tempo, ticks] : picturesTicks) {
        Load(kvrtest::BasicContent(1, 8));
        SetTempo(tempo);
        Start();
        ASSERT_TRUE(TickUntilState(stPictures));
        EXPECT_EQ(TicksIn(stPictures), ticks) << "tempo " << tempo;
        EXPECT_EQ(window->tempo, tempo);
    }
}

// A long feedback recording holds its state for its whole seconds: the "źle"
// ping always (3.0 s at the least, whatever the tempo), the time-expired
// voice only when it is heard (2.0 / tempo s at the least). Counted down in
// single precision, 2.0 s lasts 20 ticks, 3.0 s 31 and 4.0 s 41.
struct FeedbackRecordingCase {
    const char* name;
    TrainingState state;
    double seconds; // the recording's length
    bool auditory;
    int tempo;
    int ticks;
};

class FeedbackRecordings : public Timing, public ::testing::WithParamInterface<FeedbackRecordingCase> {};

TEST_P(FeedbackRecordings, LengthenTheirStateToTheirWholeSeconds) {
    const FeedbackRecordingCase& c = GetParam();
    const std::string recording = c.state == stWrong ? "wav\\_ping_źle.wav" : "std\\wav\\_saytimeexp.wav";
    Load(kvrtest::BasicContent(1, 8), {{recording, c.seconds}});
    Panel().CkInformacjaSluchowa->SetChecked(c.auditory);
    SetResponseLimit(3);
    SetTempo(c.tempo);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    if (c.state == stWrong) {
        Key(std::to_string(WrongSlot()));
    }
    ASSERT_TRUE(TickUntilState(c.state));
    const std::vector<std::string> played = TakePlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), recording), c.auditory ? 1 : 0);
    EXPECT_EQ(TicksIn(c.state), c.ticks);
}

// Counted down in single precision, 2.0 s last 20 ticks, 3.0 s 31 and 4.0 s 41.
INSTANTIATE_TEST_SUITE_P(
    Exercise, FeedbackRecordings,
    ::testing::Values(FeedbackRecordingCase{"shortWrongPing", stWrong, 1.5, true, 2, 31},
                      FeedbackRecordingCase{"longWrongPing", stWrong, 4.7, true, 2, 41},
                      FeedbackRecordingCase{"longerWrongPingFast", stWrong, 6.2, true, 3, 61},
                      FeedbackRecordingCase{"wrongPingUnheardStillCounts", stWrong, 4.7, false, 1, 41},
                      FeedbackRecordingCase{"shortTimeExpiredVoice", stTimeExpired, 1.5, true, 1, 20},
                      FeedbackRecordingCase{"timeExpiredVoiceOfTwoWholeSeconds", stTimeExpired, 2.9, true, 2,
                                            20},
                      FeedbackRecordingCase{"longTimeExpiredVoice", stTimeExpired, 4.7, true, 1, 41},
                      FeedbackRecordingCase{"longTimeExpiredVoiceFast", stTimeExpired, 4.7, true, 3, 41},
                      FeedbackRecordingCase{"timeExpiredVoiceUnheard", stTimeExpired, 4.7, false, 1, 20},
                      FeedbackRecordingCase{"timeExpiredVoiceUnheardFast", stTimeExpired, 4.7, false, 3, 7}),
    [](const ::testing::TestParamInfo<FeedbackRecordingCase>& row) { return std::string(row.param.name); });

TEST_F(Timing, TheFirstTaskHasTheWholeTrainingTimeAndTheNextOnesWhatIsLeft) {
    Load(kvrtest::BasicContent(1, 8));
    Start();
    ClickAt(10, 10); // the instruction ends early
    EXPECT_EQ(State(), stNextTask);
    EXPECT_FLOAT_EQ(window->currentTask.trainingLeft, 30 * 60.0F);
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key(std::to_string(window->currentTask.correctPosition));
    // The next task goes on with the time the last status refresh carried.
    float carried = 0.0F;
    while (State() != stNextTask) {
        ASSERT_TRUE(window->trainingTimeLeft.has_value());
        carried = *window->trainingTimeLeft;
        Tick();
    }
    EXPECT_FLOAT_EQ(window->currentTask.trainingLeft, carried);
    EXPECT_LT(carried, 30 * 60.0F - 3.0F);
}

TEST_F(Timing, ATaskStartsOnlyWithSixSecondsLeftOverTheTempo) {
    struct Case {
        int tempo;
        float left;
        bool ends;
    };
    for (const Case c :
         {Case{1, 5.9F, true}, Case{1, 6.1F, false}, Case{3, 1.9F, true}, Case{3, 2.1F, false}}) {
        Load(kvrtest::BasicContent(1, 8));
        SetTempo(c.tempo);
        Start();
        ASSERT_TRUE(TickUntilState(stAnswer));
        Key(std::to_string(window->currentTask.correctPosition));
        ASSERT_TRUE(TickUntilState(stResult));
        window->trainingTimeLeft = c.left;
        ClickPicture(1); // a click ends the feedback early
        if (c.ends) {
            EXPECT_EQ(State(), stEnd) << c.left;
            EXPECT_EQ(MainText(), "MINĄŁ CZAS TRENINGU") << c.left;
            EXPECT_TRUE(TickUntil([this] { return Closed(); }));
            ASSERT_EQ(results.size(), 1U);
            EXPECT_EQ(results[0].endedBeforeTime, 0);
        } else {
            EXPECT_EQ(State(), stNextTask) << c.left;
        }
        window.reset();
        results.clear();
    }
}

TEST_F(Timing, TheTrainingTimeRunsOutBetweenTasks) {
    Load(kvrtest::BasicContent(3, 8));
    Panel().UDCzasTreningu->SetPosition(5);
    SetResponseLimit(15);
    Start();
    const int replies = RunTraining([](const SngQuest&) { return kvrtest::Reply::Nothing; });
    EXPECT_TRUE(Closed());
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].endedBeforeTime, 0);
    EXPECT_EQ(results[0].timeExpired, replies);
    EXPECT_EQ(results[0].correct, 0);
    EXPECT_GT(replies, 10);
}

// The training time runs out with three answers in the open episode, all
// right: the episode is closed and decided as any other, so at 80 / 60 the
// next training starts a level higher.
TEST_F(Timing, TheTrainingTimeRunningOutDecidesTheOpenEpisode) {
    Load(kvrtest::BasicContent(2, 8));
    Panel().UDPoziom->SetPosition(1);
    Panel().UDPoziomWyzszy->SetPosition(80);
    Panel().UDPoziomNizszy->SetPosition(60);
    Panel().UDCzasTreningu->SetPosition(5);
    Panel().CkCzasReakcji->SetChecked(false);
    Start();
    int answered = 0;
    ASSERT_TRUE(TickUntil([&] {
        // The third answer waits until the result will have used up the time.
        const bool due = answered < 2 || window->currentTask.trainingLeft < 4.0F;
        if (State() == stAnswer && due) {
            Key(std::to_string(window->currentTask.correctPosition));
            ++answered;
        }
        return answered == 3 || State() == stEnd;
    }));
    ASSERT_EQ(answered, 3);
    ASSERT_TRUE(TickUntilState(stEnd));
    EXPECT_EQ(MainText(), "MINĄŁ CZAS TRENINGU");
    EXPECT_EQ(Panel().EPoziom->Text().ToUtf8(), "2");
    ASSERT_TRUE(TickUntil([this] { return Closed(); }));
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, 3);
    EXPECT_EQ(results[0].total, 3);
    EXPECT_EQ(results[0].endedBeforeTime, 0);
    EXPECT_EQ(Panel().EPoziom->Text().ToUtf8(), "2") << "the level the next training starts at";
}

} // namespace
