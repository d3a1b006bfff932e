// A patient's item sets, probes and their phases, the therapy's end, the
// dose and the standardised tests as the database keeps them.
#include "PatientStore.h"
#include "StoreRecovery.h"
#include "StoreSchema.h"
#include "UnsavedResults.h"

#include "TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// kKot and kPies differ in the item alone, kDom in the second number as well, so a store that told
// items apart by their numbers only would mix up the first two.
const ItemKey kKot{1, 3, 2, "kot"};
const ItemKey kPies{1, 3, 2, "pies"};
const ItemKey kDom{1, 4, 2, "dom"};

// Builds a row by copying the key's four parts and setting the fields the tests read back. The
// kind is 1 throughout and the slots keep their defaults, so tests that need other values must set
// them on the result.
AnswerRow Answer(const ItemKey& key, ItemSet set, AnswerOutcome outcome, int probeSession,
                 ChosenRelation relation = ChosenRelation::None) {
    AnswerRow a;
    a.taskType = key.taskType;
    a.category = key.category;
    a.level = key.level;
    a.kind = 1;
    a.item = key.item;
    a.outcome = outcome;
    // A skipped task has no response time, which is written as -1 and must come back as -1 from
    // ProbeAnswers; any other outcome gets 900 ms.
    a.responseMs = outcome == AnswerOutcome::Skipped ? -1 : 900;
    a.probeSession = probeSession;
    a.itemSet = set;
    a.relation = relation;
    return a;
}

// A training (probeSession 0) or a probe started at `startedAt`.
FinishedTraining Session(const std::string& startedAt, int probeSession, std::vector<AnswerRow> answers,
                         bool withTrainedSet = true) {
    FinishedTraining training;
    // Counts every answer given, skipped ones too. The tallies of right and wrong answers stay at
    // their defaults, so a test whose code path checks that they add up has to set them itself.
    training.results.total = static_cast<int>(answers.size());
    // The working time is a fraction of a day: 20 / 1440 is about 0.0139. The weekly dose test
    // gets it back as minutes, 20 for each training.
    training.results.workTime = 20.0 / (24 * 60); // 20 minutes
    training.startedAt = startedAt;
    // The start time doubles as the unique id, so two sessions of one test need different start
    // times.
    training.uid = startedAt;
    // The number is kept twice, on the training here and on each answer by Answer(); callers pass
    // the same value to both.
    training.probeSession = probeSession;
    training.withTrainedSet = withTrainedSet;
    // Probes and trainings carry different levels on purpose. With 4 saved beforehand, a probe
    // that overwrote the patient's settings would show up as 9.
    training.settings = {{"Level", probeSession > 0 ? "9" : "4"}};
    training.answers = std::move(answers);
    return training;
}

// Gives each test a new database file in its own temporary folder with one patient in it. Tests
// that need the file closed reset the store and open it again themselves.
class ItemSetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string notice;
        store = PatientStore::Open(file, notice);
        ASSERT_TRUE(store) << notice;
        // Patient() gives the id of a name and makes the patient when the name is new, which is
        // also how the tests get a second, empty patient.
        anna = store->Patient("Anna").value();
    }

    // A probe of two trained items and one control item: `trainedRight` of
    // the trained ones right, the control one right when `controlRight`.
    void Probe(const std::string& at, int session, int trainedRight, bool controlRight) {
        // The count is turned into outcomes by thresholds: 0 makes both trained items wrong, 1
        // makes kKot right and kPies wrong, 2 makes both right.
        const auto outcome = [](bool right) { return right ? AnswerOutcome::Right : AnswerOutcome::Wrong; };
        // Four answers go in but three count: the last one skips kDom, so that asked totals can be
        // told from the number of rows. A failing ASSERT here leaves this helper, not the test
        // that called it.
        ASSERT_TRUE(store->AddTraining(
            anna, Session(at, session,
                          {Answer(kKot, ItemSet::Trained, outcome(trainedRight >= 1), session),
                           Answer(kPies, ItemSet::Trained, outcome(trainedRight >= 2), session),
                           Answer(kDom, ItemSet::Control, outcome(controlRight), session),
                           Answer(kDom, ItemSet::Control, AnswerOutcome::Skipped, session)})))
            << store->LastError();
    }

    // Declared before the file path built from it and before the store, and so destroyed after
    // them: the store closes its database before the folder is removed.
    kvrtest::TempDir dir;
    fs::path file = dir / "kvr-host.sqlite";
    std::unique_ptr<PatientStore> store;
    long long anna = 0;
};

// SetItemRoles returns how many roles changed, not how many were given. The second call names
// three items and changes two: kDom loses its role and kPies gains one, while kKot is given the
// role it has.
TEST_F(ItemSetStoreTest, RolesKeepTheirDateAndEveryChangeGoesIntoTheHistory) {
    ASSERT_EQ(store->SetItemRoles(anna, {{kKot, ItemSet::Trained}, {kDom, ItemSet::Control}},
                                  "2027-01-02T10:00:00.000"),
              2);
    ASSERT_EQ(store->SetItemRoles(
                  anna, {{kKot, ItemSet::Trained}, {kDom, ItemSet::None}, {kPies, ItemSet::Control}},
                  "2027-01-03T10:00:00.000"),
              2)
        << "kot kept its role";
    // An item set to None is no longer listed, so kKot and kPies are left.
    const std::vector<ItemRole> roles = store->ItemRoles(anna);
    ASSERT_EQ(roles.size(), 2U);
    EXPECT_EQ(roles[0], (ItemRole{kKot, ItemSet::Trained, "2027-01-02T10:00:00.000"})) << "its first date";
    EXPECT_EQ(roles[1], (ItemRole{kPies, ItemSet::Control, "2027-01-03T10:00:00.000"}));

    // Two changes from each call make four. The entries follow the order of the calls, so index 2
    // is the first change of the second call, kDom going from Control to None.
    const std::vector<ItemRoleChange> history = store->ItemRoleHistory(anna);
    ASSERT_EQ(history.size(), 4U);
    EXPECT_EQ(history[2].key, kDom);
    EXPECT_EQ(history[2].from, ItemSet::Control);
    EXPECT_EQ(history[2].to, ItemSet::None);
    EXPECT_EQ(history[2].at, "2027-01-03T10:00:00.000");
    EXPECT_TRUE(store->ItemRoles(store->Patient("Basia").value()).empty()) << "per patient";
}

// The phases follow from dates. Probes 1 and 2 come before the first training with a trained set
// on 4 January, probe 3 after it, probe 4 in the evening of the end day and probe 5 after that
// day.
TEST_F(ItemSetStoreTest, ProbesArePhasedByTheFirstTrainingWithATrainedSetAndTheTherapyEnd) {
    Probe("2027-01-02T09:00:00.000", 1, 0, false);
    ASSERT_TRUE(store->AddTraining(anna, Session("2027-01-02T10:00:00.000", 0, {}, false)))
        << "a training without a trained set leaves the baseline going";
    Probe("2027-01-03T09:00:00.000", 2, 1, false);
    ASSERT_TRUE(store->AddTraining(anna, Session("2027-01-04T10:00:00.000", 0, {})));
    Probe("2027-01-05T09:00:00.000", 3, 1, true);
    ASSERT_TRUE(store->SetTherapyEnd(anna, "2027-01-06"));
    Probe("2027-01-06T18:00:00.000", 4, 2, false);
    Probe("2027-02-03T09:00:00.000", 5, 2, false);

    const std::vector<ProbeRow> probes = store->Probes(anna);
    ASSERT_EQ(probes.size(), 5U);
    const ProbePhase phases[] = {ProbePhase::Baseline, ProbePhase::Baseline, ProbePhase::Therapy,
                                 ProbePhase::Therapy, ProbePhase::Maintenance};
    // The number is the probe's place in the list counted from 1; here it equals the session
    // number, which need not be so in general.
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(probes[i].phase, phases[i]) << "probe " << i + 1 << " (the end day is still therapy)";
    }
    EXPECT_EQ(BaselineCount(probes), 2);
    EXPECT_EQ(probes[2].trained.asked, 2);
    EXPECT_EQ(probes[2].trained.right, 1);
    EXPECT_EQ(probes[2].control.asked, 1) << "the skipped task counts nothing";
    EXPECT_EQ(probes[2].control.right, 1);

    // A series holds right divided by asked for each probe, split by phase. Trained items give 0/2
    // and 1/2 in the baseline, 1/2 and 2/2 in therapy, 2/2 afterwards. Halves are exact in a
    // double, so comparing with == holds.
    const ProbeSeries trained = SeriesOf(probes, ItemSet::Trained);
    EXPECT_EQ(trained.baseline, (std::vector<double>{0.0, 0.5}));
    EXPECT_EQ(trained.therapy, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(trained.maintenance, (std::vector<double>{1.0}));
    // One control item counts per probe, so its share is 1/1 for probe 3 and 0/1 for probe 4.
    EXPECT_EQ(SeriesOf(probes, ItemSet::Control).therapy, (std::vector<double>{1.0, 0.0}));
    // Sessions 1 to 5 are taken.
    EXPECT_EQ(store->NextProbeSession(anna), 6);

    // Five probes and two trainings make seven rows. The first probe at 9:00 comes before the
    // training at 10:00 of the same day, which has session 0.
    const std::vector<TrainingRow> history = store->History(anna);
    ASSERT_EQ(history.size(), 7U) << "probes are in the history, marked";
    EXPECT_EQ(history[0].probeSession, 1);
    EXPECT_EQ(history[1].probeSession, 0);
}

TEST_F(ItemSetStoreTest, AProbeLeavesTheSavedSettingsAsTheyAre) {
    ASSERT_TRUE(store->SaveSettings(anna, {{"Level", "4"}}));
    // The version is compared along with the pairs, because equal pairs alone would not show that
    // it had moved.
    const long long version = store->SettingsVersion(anna).value();
    Probe("2027-01-02T09:00:00.000", 1, 1, true);
    EXPECT_EQ(store->Settings(anna), (SettingPairs{{"Level", "4"}}));
    EXPECT_EQ(store->SettingsVersion(anna), version);
}

TEST_F(ItemSetStoreTest, ProbeAnswersCarryTheirProbeSetAndRelation) {
    // Sessions 7 and 8 are used so that the session number cannot be confused with the probe's
    // place, which is 1 and 2 below.
    Probe("2027-01-02T09:00:00.000", 7, 0, false);
    ASSERT_TRUE(store->AddTraining(
        anna, Session("2027-01-03T10:00:00.000", 0,
                      {Answer(kKot, ItemSet::Trained, AnswerOutcome::Wrong, 0, ChosenRelation::Related),
                       Answer(kPies, ItemSet::Trained, AnswerOutcome::Wrong, 0, ChosenRelation::Unrelated),
                       Answer(kKot, ItemSet::None, AnswerOutcome::Wrong, 0)})));
    Probe("2027-01-04T09:00:00.000", 8, 2, false);
    const std::vector<ProbeAnswer> answers = store->ProbeAnswers(anna);
    // Two probes of four rows each, skipped ones included; the three rows of the training between
    // them stay out.
    ASSERT_EQ(answers.size(), 8U) << "the training's answers are none of them";
    EXPECT_EQ(answers[0].probe, 1);
    EXPECT_EQ(answers[0].set, ItemSet::Trained);
    EXPECT_EQ(answers[0].key, kKot);
    EXPECT_EQ(answers[2].set, ItemSet::Control);
    EXPECT_EQ(answers[3].outcome, AnswerOutcome::Skipped);
    EXPECT_EQ(answers[3].responseMs, -1);
    EXPECT_EQ(answers[4].probe, 2);
    // The training of 3 January was made with a trained set, so it ends the baseline and the
    // second probe falls into therapy.
    EXPECT_EQ(answers[4].phase, ProbePhase::Therapy);
    EXPECT_EQ(answers[4].date, "2027-01-04T09:00:00.000");

    // Answers() covers trainings and probes alike and reports the session number, 7, where
    // ProbeAnswers() reports the place, 1.
    const std::vector<StoredAnswer> stored = store->Answers(anna);
    EXPECT_EQ(stored.front().answer.probeSession, 7) << "each answer keeps its probe";

    // Wrong answers are tallied by set and by the relation of what was chosen. Right and skipped
    // answers add nothing, and a wrong answer without a relation counts as unknown. Control items
    // were wrong once in each probe, which gives 2.
    const ErrorRelations errors = store->Errors(anna);
    EXPECT_EQ(errors.trained.related, 1);
    EXPECT_EQ(errors.trained.unrelated, 1);
    EXPECT_EQ(errors.trained.unknown, 2) << "the first probe's two wrong answers";
    EXPECT_EQ(errors.control.Wrong(), 2);
    EXPECT_EQ(errors.none.unknown, 1);
    // Both days of the period are included: 3 January alone holds the training's two wrong trained
    // answers, and the first probe's two fall outside.
    EXPECT_EQ(store->Errors(anna, {"2027-01-03", "2027-01-03"}).trained.Wrong(), 2) << "by period";
}

TEST_F(ItemSetStoreTest, TherapyEndDoseTargetAndStandardTests) {
    EXPECT_FALSE(store->TherapyEnd(anna));
    // The text has the right form but names a day the calendar does not have, so it is refused.
    EXPECT_FALSE(store->SetTherapyEnd(anna, "2027-02-30"));
    ASSERT_TRUE(store->SetTherapyEnd(anna, "2027-02-28"));
    EXPECT_EQ(store->TherapyEnd(anna), "2027-02-28");
    // No value takes the stored date away again, so a therapy can be reopened.
    ASSERT_TRUE(store->SetTherapyEnd(anna, std::nullopt));
    EXPECT_FALSE(store->TherapyEnd(anna));

    EXPECT_FALSE(store->WeeklyDoseTarget(anna));
    // A target must be above zero; having none is a state of its own, as the check before shows.
    EXPECT_FALSE(store->SetWeeklyDoseTarget(anna, 0));
    ASSERT_TRUE(store->SetWeeklyDoseTarget(anna, 150));
    EXPECT_EQ(store->WeeklyDoseTarget(anna), 150);

    ASSERT_TRUE(store->AddTraining(anna, Session("2027-01-04T10:00:00.000", 0, {}))); // Monday
    ASSERT_TRUE(store->AddTraining(anna, Session("2027-01-10T10:00:00.000", 0, {}))); // Sunday
    ASSERT_TRUE(store->AddTraining(anna, Session("2027-01-11T10:00:00.000", 0, {})));
    Probe("2027-01-05T09:00:00.000", 1, 0, false);
    // Weeks run from Monday to Sunday. The trainings of 4 and 10 January share a week and give 2 x
    // 20 = 40 minutes; the one of 11 January opens the next.
    const std::vector<WeekDose> dose = store->WeeklyDose(anna);
    ASSERT_EQ(dose.size(), 2U);
    EXPECT_EQ(dose[0].monday, "2027-01-04");
    EXPECT_NEAR(dose[0].minutes, 40.0, 1e-9) << "the probe is no practice";
    EXPECT_EQ(dose[0].trainings, 2);
    EXPECT_EQ(dose[1].monday, "2027-01-11");

    struct Case {
        StandardTest test;
        bool taken;
    };
    // The first row is valid, and each other row breaks one rule: a name must be there, the date
    // must be written year first, the score must lie between 0 and the maximum, and the maximum
    // must be above 0.
    const Case cases[] = {
        {{0, "Rozumienie słów", "2027-01-03", 27, 30}, true},
        {{0, "", "2027-01-03", 27, 30}, false},
        {{0, "Test", "3.01.2027", 27, 30}, false},
        {{0, "Test", "2027-01-03", 31, 30}, false},
        {{0, "Test", "2027-01-03", -1, 30}, false},
        {{0, "Test", "2027-01-03", 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->AddStandardTest(anna, c.test).has_value(), c.taken) << c.test.name << c.test.date;
    }
    // One of the six rows was taken, so a refused one leaves nothing behind.
    const std::vector<StandardTest> tests = store->StandardTests(anna);
    ASSERT_EQ(tests.size(), 1U);
    EXPECT_EQ(tests[0].name, "Rozumienie słów");
    EXPECT_EQ(tests[0].score, 27);
    // The id alone is not enough to remove a result; it must belong to the patient named. This is
    // tried first, while the row still exists.
    EXPECT_FALSE(store->RemoveStandardTest(store->Patient("Basia").value(), tests[0].id)) << "not hers";
    EXPECT_TRUE(store->RemoveStandardTest(anna, tests[0].id));
    EXPECT_TRUE(store->StandardTests(anna).empty());
}

// An older database is made by taking out the newer tables and columns and setting the version
// back to 6. Opening it must add them again and read the training already there as a training,
// session 0.
TEST_F(ItemSetStoreTest, ADatabaseOfTheLastSchemaKeepsItsTrainingsAsTrainings) {
    ASSERT_TRUE(store->AddTraining(anna, Session("2027-01-04T10:00:00.000", 0, {})));
    // Closes the store's own connection before a second one alters the tables.
    store.reset();
    {
        // The block ends the lives of the connection and query objects, because Qt wants none of
        // them left when the named connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "downgrade");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const char* statement :
             {"DROP TABLE item_roles", "DROP TABLE item_role_history", "DROP TABLE standard_tests",
              "ALTER TABLE trainings DROP COLUMN probeSession",
              "ALTER TABLE trainings DROP COLUMN withTrainedSet",
              "ALTER TABLE answers DROP COLUMN probeSession", "ALTER TABLE answers DROP COLUMN itemSet",
              "ALTER TABLE answers DROP COLUMN chosenRelation", "ALTER TABLE patients DROP COLUMN therapyEnd",
              "ALTER TABLE patients DROP COLUMN weeklyDoseMinutes", "PRAGMA user_version = 6"}) {
            ASSERT_TRUE(query.exec(statement)) << statement;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("downgrade");
    std::string notice;
    store = PatientStore::Open(file, notice);
    ASSERT_TRUE(store) << notice;
    ASSERT_EQ(store->History(anna).size(), 1U);
    EXPECT_EQ(store->History(anna)[0].probeSession, 0);
    EXPECT_TRUE(store->Probes(anna).empty());
    // Writing a role proves that the dropped table was made again, not just that the version was
    // raised.
    EXPECT_EQ(store->SetItemRoles(anna, {{kKot, ItemSet::Trained}}), 1);
}

// A salvage carries the item sets, their history and the tests with their
// patient, into a new database and into one in use (where he has another id).
TEST_F(ItemSetStoreTest, ASalvageCarriesTheSetsAndTestsWithTheirPatient) {
    ASSERT_EQ(
        store->SetItemRoles(anna, {{kKot, ItemSet::Trained}, {kDom, ItemSet::Control}}, "2027-01-02T10:00"),
        2);
    ASSERT_TRUE(store->AddStandardTest(anna, {0, "Rozumienie słów", "2027-01-03", 27, 30}));
    // The source database is closed before anything is carried out of it.
    store.reset();
    for (const StoreRecovery::Into into : {StoreRecovery::Into::Empty, StoreRecovery::Into::InUse}) {
        SCOPED_TRACE(into == StoreRecovery::Into::Empty ? "into a new database" : "into one in use");
        const fs::path other = dir / (into == StoreRecovery::Into::Empty ? "new.sqlite" : "in-use.sqlite");
        {
            // Opening and closing a store first gives the target its tables, which Carry then
            // fills through a plain connection.
            std::string notice;
            const std::unique_ptr<PatientStore> made = PatientStore::Open(other, notice);
            ASSERT_TRUE(made) << notice;
            // With one patient already there, the carried one gets a different id, so rows copied
            // with their old id would end up with the wrong patient.
            if (into == StoreRecovery::Into::InUse) {
                made->Patient("Basia"); // Anna's id there is another
            }
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "carry");
            db.setDatabaseName(QString::fromStdString(other.string()));
            ASSERT_TRUE(db.open());
            // Carry works to a deadline, ten seconds from now on the steady clock, which changes
            // of the system time do not move.
            StoreRecovery::Carry(db, file, into, "aside",
                                 std::chrono::steady_clock::now() + std::chrono::seconds(10));
            db.close();
        }
        QSqlDatabase::removeDatabase("carry");
        std::string notice;
        const std::unique_ptr<PatientStore> carried = PatientStore::Open(other, notice);
        ASSERT_TRUE(carried) << notice;
        // Looked up by name, since the id of the source database need not hold here.
        const long long id = carried->FindPatient("Anna").value();
        EXPECT_EQ(carried->ItemRoles(id).size(), 2U);
        EXPECT_EQ(carried->ItemRoleHistory(id).size(), 2U);
        ASSERT_EQ(carried->StandardTests(id).size(), 1U);
        EXPECT_EQ(carried->StandardTests(id)[0].name, "Rozumienie słów");
    }
}

// A probe whose results waited in the unsaved-results file keeps its number
// and its answers' sets when imported, and leaves the saved settings.
TEST_F(ItemSetStoreTest, AProbeKeptInTheUnsavedResultsFileIsImportedAsAProbe) {
    ASSERT_TRUE(store->SaveSettings(anna, {{"Level", "4"}}));
    const UnsavedResults unsaved({dir / "unsaved-results.jsonl"});
    FinishedTraining probe =
        Session("2027-01-02T09:00:00.000", 3,
                {Answer(kKot, ItemSet::Trained, AnswerOutcome::Wrong, 3, ChosenRelation::Related)});
    probe.results.incorrect = 1; // the counts add up, as the module's do
    // The probe is based on the version that is still current, so the settings are not spared
    // because of a conflict: its level 9 stays out because it is a probe.
    probe.basedOnVersion = store->SettingsVersion(anna);
    ASSERT_TRUE(unsaved.Keep("Anna", anna, probe));
    EXPECT_EQ(unsaved.Import(*store).added, 1);
    EXPECT_EQ(store->Settings(anna), (SettingPairs{{"Level", "4"}}));
    const std::vector<ProbeRow> probes = store->Probes(anna);
    ASSERT_EQ(probes.size(), 1U);
    EXPECT_EQ(probes[0].session, 3);
    EXPECT_EQ(probes[0].trained.asked, 1);
    // Compares the whole row, so the set, the relation and the session number must all survive the
    // way through the file.
    EXPECT_EQ(store->Answers(anna).at(0).answer, probe.answers[0]);
}

} // namespace
