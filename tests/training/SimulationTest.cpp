#include "TrainingFixture.h"
#include "TrainingSimulation.h"

#include <algorithm>

namespace {

TRN_RESULTS lastResults;
int callbacks = 0;
void Receive(TRN_RESULTS& results) {
    lastResults = results;
    ++callbacks;
}

struct Scripted {
    const char* name;
    PatientScript patient;
    int abortAfter;
};

class Simulation : public TrainingFixture {
protected:
    // Every episode's total is the sum of its counts, and the results are
    // the sum of the episodes; response times are ordered whenever one was
    // timed.
    void CheckRecords(const char* name) const {
        int correct = 0;
        int incorrect = 0;
        int expired = 0;
        for (const TrainingLevel& record : data->levelRecords) {
            EXPECT_GE(record.correct, 0) << name;
            EXPECT_EQ(record.total, record.correct + record.incorrect + record.timeExpired) << name;
            correct += record.correct;
            incorrect += record.incorrect;
            expired += record.timeExpired;
        }
        EXPECT_EQ(lastResults.correct, correct) << name;
        EXPECT_EQ(lastResults.incorrect, incorrect) << name;
        EXPECT_EQ(lastResults.timeExpired, expired) << name;
        EXPECT_EQ(lastResults.total, correct + incorrect + expired) << name;
        if (lastResults.total > lastResults.timeExpired) {
            EXPECT_LE(lastResults.minResponse, lastResults.meanResponse) << name;
            EXPECT_LE(lastResults.meanResponse, lastResults.maxResponse) << name;
        } else {
            EXPECT_EQ(lastResults.meanResponse, 0.0F) << name;
        }
    }

    // Each closed episode's successor runs the level its thresholds ask for.
    void CheckLevels(const char* name) const {
        const std::vector<TrainingLevel>& records = data->levelRecords;
        for (std::size_t i = 1; i < records.size(); ++i) {
            const TrainingLevel& before = records[i - 1];
            const long long c = before.correct;
            const long long t = before.total;
            int expected = before.level;
            if (100 * c >= 80 * t) {
                expected = before.level + 1;
            } else if (100 * c <= 60 * t) {
                expected = std::max(1, before.level - 1);
            }
            EXPECT_EQ(records[i].level, expected) << name << " record " << i;
        }
    }

    // Every board that ended within its episode had all its pictures asked.
    static void CheckBoards(const char* name, const SimulatedTraining& run) {
        for (std::size_t i = 0; i + 1 < run.boards.size(); ++i) {
            if (run.boards[i + 1].episode == run.boards[i].episode && !run.boards[i].resumed) {
                EXPECT_EQ(run.boards[i].asked, run.boards[i].pictures) << name << " board " << i;
            }
        }
    }
};

TEST_F(Simulation, WholeTrainingsKeepTheirInvariants) {
    const std::vector<Scripted> patients = {
        {"always right", [](int) { return Response::Right; }, -1},
        {"always wrong", [](int) { return Response::Wrong; }, -1},
        {"alternating", [](int n) { return n % 2 == 0 ? Response::Right : Response::Wrong; }, -1},
        {"time-outs", [](int n) { return n % 3 == 0 ? Response::TimeOut : Response::Right; }, -1},
        {"abort after 2", [](int) { return Response::Right; }, 2},
        {"abort after 3", [](int) { return Response::Right; }, 3},
    };
    Load(BasicContent(12, 10));
    data->resultsCallback = Receive;
    for (const Scripted& scripted : patients) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            window->UDPoziom->SetPosition(6);
            data->Seed(seed);
            callbacks = 0;
            const SimulatedTraining run = SimulateTraining(*data, scripted.patient, 10, scripted.abortAfter);
            EXPECT_EQ(callbacks, 1) << scripted.name;
            CheckRecords(scripted.name);
            CheckLevels(scripted.name);
            if (std::string(scripted.name) != "time-outs") { // the click after a time-out skips a question
                CheckBoards(scripted.name, run);
            }
            if (scripted.abortAfter >= 0) {
                EXPECT_EQ(run.tasks, scripted.abortAfter);
                EXPECT_EQ(data->levelRecords.size(), scripted.abortAfter >= 3 ? 1U : 0U) << scripted.name;
            }
        }
    }
}

// The click after a time-out may be the recording that closes an episode; its
// correct answer is then not taken from the next episode.
TEST_F(Simulation, TimeOutsNeverLeaveANegativeCount) {
    Load(BasicContent(12, 10));
    data->resultsCallback = Receive;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        window->UDPoziom->SetPosition(6);
        data->Seed(seed);
        SimulateTraining(
            *data, [](int) { return Response::TimeOut; }, 10);
        for (const TrainingLevel& record : data->levelRecords) {
            EXPECT_GE(record.correct, 0) << "seed " << seed;
        }
        EXPECT_GE(data->currentLevel.correct, 0) << "seed " << seed;
        EXPECT_GE(lastResults.correct, 0) << "seed " << seed;
    }
}

// A patient who never answers, with a 15 s response limit: every task is a
// time-out that takes the window's time for one, nothing is correct and the
// level never goes up.
TEST_F(Simulation, APatientWhoNeverAnswersIsReportedAsSuch) {
    Load(BasicContent(5, 8));
    data->resultsCallback = Receive;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        window->UDPoziom->SetPosition(3);
        window->CkCzasReakcji->SetChecked(true);
        window->UDCzasReakcji->SetPosition(15);
        data->Seed(seed);
        const SimulatedTraining run = SimulateTraining(
            *data, [](int) { return Response::TimeOut; }, 10);
        EXPECT_TRUE(run.timeOver) << "seed " << seed;
        CheckRecords("never answering");
        EXPECT_EQ(lastResults.correct, 0);
        EXPECT_EQ(lastResults.incorrect, 0);
        EXPECT_EQ(lastResults.total, lastResults.timeExpired);
        EXPECT_EQ(lastResults.total, run.tasks);
        EXPECT_EQ(lastResults.endedBeforeTime, 0) << "the last task was a time-out, then the time ran out";
        const int tempo = data->settings.tempo;
        const double perTimeOut = 2.0 / tempo + 15.0 + 2.0 / tempo;
        EXPECT_LE(run.tasks * perTimeOut, 1800.0 + perTimeOut) << "seed " << seed;
        EXPECT_GE(run.tasks * perTimeOut, 1800.0 - perTimeOut - 6.0) << "seed " << seed;
        const std::vector<TrainingLevel>& records = data->levelRecords;
        for (std::size_t i = 1; i < records.size(); ++i) {
            EXPECT_LE(records[i].level, records[i - 1].level) << "seed " << seed << " record " << i;
        }
        EXPECT_LE(lastResults.levelStop, 3);
    }
}

TEST_F(Simulation, AnAlternatingPatientWorksUntilTheTrainingTimeIsOver) {
    Load(BasicContent(12, 10));
    data->resultsCallback = Receive;
    window->UDPoziom->SetPosition(6);
    const SimulatedTraining run = SimulateTraining(
        *data, [](int n) { return n % 2 == 0 ? Response::Right : Response::Wrong; }, 7);
    EXPECT_TRUE(run.timeOver);
    EXPECT_EQ(run.tasks, 257) << "30 minutes at 7 s a task, the last 1 s too short for another";
    EXPECT_EQ(lastResults.endedBeforeTime, 0);
    EXPECT_EQ(lastResults.total, 257);
}

} // namespace
