// A probe through the data module: every trained and control item once, in
// the order its session's number fixes, with nothing decided and nothing
// written back, its answers marked and adding up to its results.
#include "ItemSetsFixture.h"

#include <algorithm>

namespace {

using enum ItemRole;

struct Record {
    int outcome;
    int probeSession;
    std::string item;
};
std::vector<Record> records;
void ReceiveAnswer(const ANSWER_RECORD& answer) {
    records.push_back({answer.outcome, answer.probeSession, answer.item});
}
TRN_RESULTS results;
void ReceiveResults(TRN_RESULTS& r) {
    results = r;
}

class Probe : public ItemSetsFixture {
protected:
    Probe() { records.clear(); }

    // Two levels of six words: three trained, two control, one of neither
    // set each; no response limit unless a test sets one.
    void LoadSets() {
        LoadLevels({{"t1", "t2", "t3", "c1", "c2", "n1"}, {"t4", "t5", "t6", "c3", "c4", "n2"}});
        data->answerCallback = ReceiveAnswer;
        data->resultsCallback = ReceiveResults;
    }
    std::map<std::string, ItemRole> Roles() const {
        std::map<std::string, ItemRole> roles;
        for (const std::vector<std::string>& level : levels_) {
            for (const std::string& word : level) {
                roles[word] = word[0] == 't' ? Trained : word[0] == 'c' ? Control : None;
            }
        }
        return roles;
    }
    std::vector<std::string> ProbeOrder(int session, const PatientScript& patient) {
        SetRoles(Roles(), session);
        return Run(patient).targets;
    }
};

TEST_F(Probe, AsksEveryTrainedAndControlItemOnceInTheOrderOfItsSession) {
    LoadSets();
    const auto right = [](int) { return Response::Right; };
    const std::vector<std::string> first = ProbeOrder(1, right);
    std::vector<std::string> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"c1", "c2", "c3", "c4", "t1", "t2", "t3", "t4", "t5", "t6"}));
    EXPECT_EQ(ProbeOrder(1, [](int n) { return n % 3 == 0 ? Response::Wrong : Response::Right; }), first)
        << "the same session asks in the same order, whatever the answers";
    const std::vector<std::string> second = ProbeOrder(2, right);
    EXPECT_NE(second, first);
    EXPECT_TRUE(std::is_permutation(second.begin(), second.end(), first.begin()));
    EXPECT_EQ(results.total, 10);
    EXPECT_EQ(results.correct, 10);
}

// The level, the category and every other setting stay as the window had
// them, though every answer was right; a next training without a probe
// asked for is a training again, which moves the level.
TEST_F(Probe, ChangesNeitherTheLevelNorTheSettings) {
    LoadSets();
    window->EPoziom->SetText("2");
    const AnsiString before = window->SettingsText();
    SetRoles(Roles(), 5);
    const Seen probe = Run([](int) { return Response::Right; });
    EXPECT_EQ(probe.targets.size(), 10U);
    EXPECT_EQ(probe.driven.end, TrainingEnd::NoTaskLeft);
    EXPECT_EQ(window->SettingsText(), before);
    EXPECT_EQ(data->levelChangeMark, 0);
    EXPECT_EQ(data->levelRecords.size(), 1U) << "one record: nothing decided";
    EXPECT_EQ(data->ProbeSession(), 5);
    const Seen training = Run([](int) { return Response::Right; });
    EXPECT_EQ(data->ProbeSession(), 0);
    EXPECT_TRUE(std::all_of(training.targets.begin(), training.targets.end(),
                            [](const std::string& word) { return word[0] == 't'; }));
    EXPECT_NE(window->SettingsText(), before) << "the training moved the level";
}

// Right, wrong and too late answers: every record of the probe carries its
// session and they add up to its results; a training's carry 0.
TEST_F(Probe, ItsAnswerRecordsAreMarkedAndAddUpToItsResults) {
    LoadSets();
    window->CkCzasReakcji->SetChecked(true);
    window->ECzasReakcji->SetText("15");
    SetRoles(Roles(), 7);
    const auto mixed = [](int n) {
        return n % 3 == 0 ? Response::Right : n % 3 == 1 ? Response::Wrong : Response::TimeOut;
    };
    const Seen probe = Run(mixed);
    ASSERT_EQ(records.size(), 10U);
    const auto count = [](int outcome) {
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [&](const Record& r) { return r.outcome == outcome; }));
    };
    EXPECT_TRUE(
        std::all_of(records.begin(), records.end(), [](const Record& r) { return r.probeSession == 7; }));
    EXPECT_EQ(results.correct, count(aoRight));
    EXPECT_EQ(results.incorrect, count(aoWrong));
    EXPECT_EQ(results.timeExpired, count(aoTimeout));
    EXPECT_EQ(results.total, 10);
    EXPECT_EQ(count(aoRight), 4);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].item, probe.targets[i]);
    }
    records.clear();
    Run(mixed);
    ASSERT_FALSE(records.empty());
    EXPECT_TRUE(
        std::all_of(records.begin(), records.end(), [](const Record& r) { return r.probeSession == 0; }));
}

// A probe's task brings no replay of its own and the settings' response
// time; its board is drawn from the items of neither set first, and from
// its own level; the training time never cuts it short.
TEST_F(Probe, ItsTasksHaveNoReplaysTheSettingsResponseTimeAndBoardsOfTheirLevel) {
    LoadLevels({{"t1", "c1", "n1", "n2", "n3", "n4"}, {"t2", "c2", "n5", "n6", "n7", "n8"}});
    window->CkCzasReakcji->SetChecked(true);
    window->ECzasReakcji->SetText("20");
    window->ECzasTreningu->SetText("1");
    SetRoles({{"t1", Trained}, {"t2", Trained}, {"c1", Control}, {"c2", Control}}, 4);
    std::vector<SngQuest> tasks;
    DriverEvents events;
    events.onTask = [&tasks](int, const SngQuest& task, int) { tasks.push_back(task); };
    TrainingDriver driver(*data, DriverTiming{50.0, -1}, events);
    const DrivenTraining driven = driver.Run({[](int, const SngQuest&) { return Response::Right; }, {}});
    EXPECT_EQ(driven.end, TrainingEnd::NoTaskLeft) << "four tasks of 50 s in a training of one minute";
    ASSERT_EQ(tasks.size(), 4U);
    for (const SngQuest& task : tasks) {
        EXPECT_EQ(task.extraPresentations, 0);
        EXPECT_EQ(task.responseLimit, 20);
        ASSERT_EQ(task.distractors.size(), 3U);
        for (const SngQuest& distractor : task.distractors) {
            EXPECT_EQ(distractor.pictureNames.front().Bytes()[0], 'n');
            EXPECT_EQ(distractor.level, task.level);
        }
    }
}

} // namespace
