#include "PatientStore.h"
#include "StoreSchema.h"
#include "UnsavedResults.h"

#include "TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

TRN_RESULTS Results(int correct, int incorrect, const char* settings) {
    TRN_RESULTS r;
    r.timeStamp = TDateTime(46387.5); // 2026-12-31 12:00
    r.correct = correct;
    r.incorrect = incorrect;
    r.total = correct + incorrect;
    r.levelStart = 3;
    r.levelStop = 4;
    r.workTime = 600.0 / 86400.0;
    r.score = 50.0F;
    r.propsText = AnsiString::FromUtf8(settings);
    return r;
}

FinishedTraining Training(const TRN_RESULTS& results, const SettingPairs& settings = {}) {
    FinishedTraining training;
    training.results = results;
    training.settings = settings;
    return training;
}

class PatientStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PatientStore> Open() {
        std::string notice;
        std::unique_ptr<PatientStore> store = PatientStore::Open(file, notice);
        lastNotice = notice;
        return store;
    }

    kvrtest::TempDir dir;
    fs::path file = dir / "kvr-host.sqlite";
    std::string lastNotice;
};

TEST_F(PatientStoreTest, PatientsSettingsAndTrainingsLastBetweenRuns) {
    const std::string name = "Zażółć \"Gęślą\" O'Brien; DROP TABLE patients";
    {
        std::unique_ptr<PatientStore> store = Open();
        ASSERT_TRUE(store) << lastNotice;
        EXPECT_TRUE(lastNotice.empty()) << lastNotice;
        const std::optional<long long> patient = store->Patient(name);
        ASSERT_TRUE(patient);
        EXPECT_EQ(store->Patient(name), patient) << "the same name is the same patient";
        ASSERT_TRUE(store->SaveSettings(*patient, {{"EPoziom", "5"}, {"CkPodpis", "1"}}));
        ASSERT_TRUE(
            store->AddTraining(*patient, Training(Results(8, 2, "TavelkorEPoziom=5; "), {{"EPoziom", "6"}})));
        ASSERT_TRUE(
            store->AddTraining(*patient, Training(Results(9, 1, "TavelkorEPoziom=6; "), {{"EPoziom", "7"}})));
    }
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->PatientNames(), std::vector<std::string>{name});
    const long long patient = store->Patient(name).value();
    EXPECT_EQ(store->Settings(patient), (SettingPairs{{"CkPodpis", "1"}, {"EPoziom", "7"}}))
        << "the settings a training ended with";
    const std::vector<TrainingRow> history = store->History(patient);
    ASSERT_EQ(history.size(), 2U);
    EXPECT_EQ(history[0].correct, 8);
    EXPECT_EQ(history[1].total, 10);
    EXPECT_EQ(history[1].levelStop, 4);
    EXPECT_EQ(history[1].date, "2026-12-31T12:00:00.000");
    EXPECT_EQ(history[1].settingsText, "TavelkorEPoziom=6; ");
    EXPECT_TRUE(store->History(store->Patient("someone else").value()).empty());
}

TEST_F(PatientStoreTest, ADamagedDatabaseIsSetAsideAndANewOneStarted) {
    kvrtest::WriteBytes(file, std::string(4096, 'x'));
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_NE(lastNotice.find("była uszkodzona"), std::string::npos) << lastNotice;
    int asideCount = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with("kvr-host.sqlite.damaged-")) {
            ++asideCount;
            EXPECT_EQ(kvrtest::ReadBytes(entry.path()), std::string(4096, 'x')) << "kept as it was";
        }
    }
    EXPECT_EQ(asideCount, 1);
    EXPECT_TRUE(store->Patient("Anna").has_value());
}

// A database another program holds is not damaged: it stays where it is.
TEST_F(PatientStoreTest, ALockedDatabaseIsReportedAndLeftAlone) {
    ASSERT_TRUE(Open());
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(holder.open());
        QSqlQuery(holder).exec("PRAGMA journal_mode=DELETE");
        ASSERT_TRUE(QSqlQuery(holder).exec("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(Open()) << "the other program still writes";
        EXPECT_NE(lastNotice.find("Nie można użyć"), std::string::npos) << lastNotice;
        QSqlQuery(holder).exec("ROLLBACK");
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("kvr-host.sqlite.damaged-"));
    }
    EXPECT_TRUE(Open());
}

TEST_F(PatientStoreTest, AFolderThatCannotHoldTheDatabaseIsReported) {
    file = dir / "missing" / "kvr-host.sqlite";
    EXPECT_FALSE(Open());
    EXPECT_NE(lastNotice.find("Nie można użyć"), std::string::npos) << lastNotice;
    EXPECT_NE(lastNotice.find("nie można otworzyć pliku bazy danych ("), std::string::npos)
        << "the reason, with the database's own words: " << lastNotice;
}

TEST_F(PatientStoreTest, TheHistoryGoesToCsvWithQuotedTexts) {
    std::unique_ptr<PatientStore> store = Open();
    const long long patient = store->Patient("Anna").value();
    ASSERT_TRUE(store->AddTraining(patient, Training(Results(3, 1, "Tavelkor\"X\"=1; "))));
    std::string error;
    ASSERT_TRUE(WriteHistoryCsv("Anna", store->History(patient), dir / "out.csv", error)) << error;
    const std::string csv = kvrtest::ReadBytes(dir / "out.csv");
    EXPECT_TRUE(csv.starts_with("patient,date,workSeconds,")) << csv;
    EXPECT_NE(csv.find("\r\n\"Anna\",\"2026-12-31T12:00:00.000\",600,0,3,4,3,1,0,4,"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\"Tavelkor\"\"X\"\"=1; \"\r\n"), std::string::npos) << csv;
    EXPECT_FALSE(WriteHistoryCsv("Anna", {}, dir / "no" / "such" / "out.csv", error));
    EXPECT_NE(error.find("nie można zapisać"), std::string::npos);
}

int UserVersion(const fs::path& file) {
    int version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
        db.setDatabaseName(QString::fromStdString(file.string()));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec("PRAGMA user_version") && query.next()) {
                version = query.value(0).toInt();
            }
        }
    }
    QSqlDatabase::removeDatabase("peek");
    return version;
}

std::string Setting(const SettingPairs& settings, const std::string& name) {
    for (const auto& [key, value] : settings) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

// The database today's program leaves (made by it, kept as a fixture):
// opened, upgraded in place, its patient, saved level and history in use.
TEST_F(PatientStoreTest, ADatabaseOfTodaysProgramIsUpgradedInPlace) {
    fs::copy_file(KVR_FIXTURE_DIR "/kvr-host-2026-12-31.sqlite", file);
    ASSERT_EQ(UserVersion(file), 0);
    {
        std::unique_ptr<PatientStore> store = Open();
        ASSERT_TRUE(store) << lastNotice;
        EXPECT_EQ(lastNotice, "");
        EXPECT_FALSE(store->ReadOnly());
        EXPECT_EQ(store->PatientNames(), std::vector<std::string>{"Ewa"});
        const long long ewa = store->FindPatient("Ewa").value();
        EXPECT_EQ(Setting(store->Settings(ewa), "EPoziom"), "14");
        EXPECT_EQ(store->SettingsVersion(ewa), 0);
        ASSERT_EQ(store->History(ewa).size(), 1U);
        EXPECT_EQ(store->History(ewa)[0].levelStop, 13);
        EXPECT_TRUE(store->Answers(ewa).empty()) << "a training from before answers were kept";
        FinishedTraining training = Training(Results(5, 0, ""), {{"EPoziom", "15"}});
        training.answers.resize(5);
        ASSERT_TRUE(store->AddTraining(ewa, training));
    }
    EXPECT_EQ(UserVersion(file), StoreSchema::kVersion) << "upgraded in place";
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_EQ(store->History(store->FindPatient("Ewa").value()).size(), 2U);
    EXPECT_EQ(store->Answers(store->FindPatient("Ewa").value()).size(), 5U);
}

TEST_F(PatientStoreTest, ANewerSchemaIsRefusedAndLeftUntouched) {
    ASSERT_TRUE(Open());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("PRAGMA journal_mode=DELETE");
        QSqlQuery(db).exec("PRAGMA user_version = 9");
    }
    QSqlDatabase::removeDatabase("newer");
    const std::string before = kvrtest::ReadBytes(file);
    EXPECT_FALSE(Open());
    EXPECT_NE(lastNotice.find("nowszej wersji programu"), std::string::npos) << lastNotice;
    EXPECT_NE(lastNotice.find("wersję 9"), std::string::npos) << lastNotice;
    EXPECT_EQ(kvrtest::ReadBytes(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "nothing set aside, nothing beside it";
}

// Two programs on one database: each store sees the other's saves by the
// settings' version; a training that ends after another program saved keeps
// that program's settings but stores its own level.
TEST_F(PatientStoreTest, ATrainingThatEndsAfterAnotherSaveStoresItsLevelOverIt) {
    std::unique_ptr<PatientStore> window = Open();
    std::unique_ptr<PatientStore> other = Open();
    ASSERT_TRUE(window && other);
    const long long anna = window->Patient("Anna").value();
    const std::optional<long long> shown = window->SaveSettings(anna, {{"EPoziom", "3"}, {"CkPodpis", "0"}});
    ASSERT_TRUE(shown);
    const std::optional<long long> saved = other->SaveSettings(anna, {{"EPoziom", "26"}, {"CkPodpis", "1"}});
    ASSERT_TRUE(saved);
    EXPECT_GT(*saved, *shown);
    EXPECT_EQ(window->SettingsVersion(anna), saved) << "the window learns that the stored ones are newer";

    FinishedTraining finished = Training(Results(8, 2, ""), {{"EPoziom", "5"}, {"CkPodpis", "0"}});
    finished.level = {{"EPoziom", "5"}};
    finished.basedOnVersion = shown;
    finished.uid = "a";
    const std::optional<StoredTraining> stored = window->AddTraining(anna, finished);
    ASSERT_TRUE(stored) << window->LastError();
    EXPECT_TRUE(stored->added);
    EXPECT_TRUE(stored->savedNewer);
    EXPECT_GT(stored->settingsVersion, *saved);
    EXPECT_EQ(other->Settings(anna), (SettingPairs{{"CkPodpis", "1"}, {"EPoziom", "5"}}));

    finished.uid = "b";
    finished.basedOnVersion = stored->settingsVersion;
    const std::optional<StoredTraining> next = window->AddTraining(anna, finished);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->savedNewer);
    EXPECT_EQ(other->Settings(anna), (SettingPairs{{"CkPodpis", "0"}, {"EPoziom", "5"}}))
        << "all of its settings";
    EXPECT_EQ(other->History(anna).size(), 2U);
}

// Lines kept beside the database reach the history once, also when an
// import was cut short after storing some of them; a line that is no
// training stays in the file.
TEST_F(PatientStoreTest, UnsavedResultsAreImportedOnce) {
    const fs::path kept = dir / "unsaved-results.jsonl";
    const UnsavedResults beside({kept});
    FinishedTraining first = Training(Results(4, 1, "TavelkorEPoziom=2; "));
    first.uid = "first";
    first.startedAt = "2026-12-30T09:00:00.000";
    FinishedTraining second = first;
    second.uid = "second";
    second.startedAt = "2026-12-29T09:00:00.000";
    ASSERT_EQ(beside.Keep("Łucja", std::nullopt, first), kept);
    ASSERT_EQ(beside.Keep("Łucja", std::nullopt, second), kept);
    std::ofstream(kept, std::ios::app) << "not a training\n";
    {
        std::unique_ptr<PatientStore> store = Open();
        const long long lucja = store->Patient("Łucja").value();
        ASSERT_TRUE(store->AddTraining(lucja, first)) << "stored before an import was cut short";
        const UnsavedResults::Imported imported = beside.Import(*store);
        EXPECT_EQ(imported.added, 1);
        EXPECT_EQ(imported.unreadable, 1);
        EXPECT_NE(imported.Text().find(": 1."), std::string::npos) << imported.Text();
        const std::vector<TrainingRow> history = store->History(lucja);
        ASSERT_EQ(history.size(), 2U);
        EXPECT_EQ(history[0].date, "2026-12-29T09:00:00.000") << "in the order they started";
        EXPECT_EQ(beside.Import(*store).added, 0);
        EXPECT_EQ(store->History(lucja).size(), 2U);
    }
    EXPECT_EQ(kvrtest::ReadBytes(kept), "not a training\n");
}

TEST_F(PatientStoreTest, ResultsFindTheFirstPlaceThatTakesThem) {
    kvrtest::WriteBytes(dir / "a-file", "");
    const fs::path fallback = dir / "state" / "unsaved-results.jsonl";
    const UnsavedResults unsaved({dir / "a-file" / "unsaved-results.jsonl", fallback});
    EXPECT_EQ(unsaved.Reserve().file, fallback);
    EXPECT_EQ(unsaved.Keep("Anna", std::nullopt, Training(Results(1, 0, ""))), fallback);
    const UnsavedResults nowhere({dir / "a-file" / "unsaved-results.jsonl"});
    EXPECT_FALSE(nowhere.Reserve().file);
    EXPECT_FALSE(nowhere.Keep("Anna", std::nullopt, Training(Results(1, 0, ""))));
}

// A damaged page loses the rows on it and no others: the patients, their
// settings and the trainings on the other pages move into the new database.
TEST_F(PatientStoreTest, WhatADamagedDatabaseStillHoldsIsCarriedIntoTheNewOne) {
    constexpr int kTrainings = 300;
    constexpr int kWithAnswers = 10;
    {
        std::unique_ptr<PatientStore> store = Open();
        for (const char* name : {"Anna", "Borys", "Celina"}) {
            ASSERT_TRUE(store->SaveSettings(store->Patient(name).value(), {{"EPoziom", "7"}}));
        }
        const long long anna = store->FindPatient("Anna").value();
        for (int i = 0; i < kTrainings; ++i) {
            FinishedTraining training = Training(Results(i, 1, std::string(200, 'x').c_str()));
            training.uid = std::to_string(i);
            if (i >= kTrainings - kWithAnswers) { // after the pages the damage hits
                training.answers.resize(2);
                training.answers[0].item = "kot " + std::to_string(i);
            }
            ASSERT_TRUE(store->AddTraining(anna, training));
        }
    }
    const std::string bytes = kvrtest::ReadBytes(file);
    constexpr std::size_t kPage = 4096;
    std::string damaged = bytes;
    damaged.replace(bytes.size() / 2 / kPage * kPage, kPage, std::string(kPage, '\x5a'));
    kvrtest::WriteBytes(file, damaged);

    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_NE(lastNotice.find("była uszkodzona"), std::string::npos) << lastNotice;
    EXPECT_NE(lastNotice.find("pacjentów: 3, ustawienia pacjentów: 3"), std::string::npos) << lastNotice;
    EXPECT_NE(lastNotice.find(".damaged-"), std::string::npos) << lastNotice;
    const std::size_t kept = store->History(store->FindPatient("Anna").value()).size();
    EXPECT_GT(kept, kTrainings * 9U / 10U);
    EXPECT_LT(kept, static_cast<std::size_t>(kTrainings)) << "the damaged page's trainings are lost";
    EXPECT_NE(lastNotice.find("treningów: " + std::to_string(kept) + ", odpowiedzi: "), std::string::npos)
        << lastNotice;
    const std::vector<StoredAnswer> answers = store->Answers(store->FindPatient("Anna").value());
    ASSERT_EQ(answers.size(), 2U * kWithAnswers);
    EXPECT_EQ(answers.front().answer.item, "kot " + std::to_string(kTrainings - kWithAnswers));
    EXPECT_NE(lastNotice.find("odpowiedzi: " + std::to_string(2 * kWithAnswers) + ";"), std::string::npos)
        << lastNotice;
    EXPECT_EQ(store->PatientNames(), (std::vector<std::string>{"Anna", "Borys", "Celina"}));
    EXPECT_EQ(Setting(store->Settings(store->FindPatient("Celina").value()), "EPoziom"), "7");
}

// Read through permissions; root is refused nothing, so there the run as
// another user in KvrHostRun stands for it.
TEST_F(PatientStoreTest, AReadOnlyDatabaseIsReadAndRefusesWrites) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "nothing is read-only to root";
    }
    {
        std::unique_ptr<PatientStore> store = Open();
        ASSERT_TRUE(store->SaveSettings(store->Patient("Anna").value(), {{"EPoziom", "9"}}));
    }
    fs::permissions(file, fs::perms::owner_read);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::unique_ptr<PatientStore> store = Open();
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_TRUE(store->ReadOnly());
    EXPECT_NE(lastNotice.find("tylko do odczytu"), std::string::npos) << lastNotice;
    const long long anna = store->Patient("Anna").value();
    EXPECT_EQ(Setting(store->Settings(anna), "EPoziom"), "9");
    EXPECT_FALSE(store->AddTraining(anna, Training(Results(1, 0, ""))));
    EXPECT_NE(store->LastError().find("tylko do odczytu ("), std::string::npos) << store->LastError();
}

TEST_F(PatientStoreTest, PatientsAreRenamedArchivedAndNoted) {
    std::unique_ptr<PatientStore> store = Open();
    const long long anna = store->Patient("Anna").value();
    const long long jan = store->Patient("Jan").value();
    EXPECT_TRUE(store->Rename(anna, "Анна 😀"));
    EXPECT_EQ(store->FindPatient("Анна 😀"), anna);
    EXPECT_FALSE(store->FindPatient("Anna"));
    EXPECT_FALSE(store->Rename(jan, "Анна 😀")) << "another patient's name";
    EXPECT_NE(store->LastError().find("jest już pacjent"), std::string::npos);
    EXPECT_FALSE(store->Rename(jan, "  "));

    EXPECT_TRUE(store->SetArchived(jan, true));
    EXPECT_TRUE(store->IsArchived(jan));
    EXPECT_EQ(store->PatientNames(), std::vector<std::string>{"Анна 😀"});
    EXPECT_EQ(store->PatientNames(PatientListing::WithArchived), (std::vector<std::string>{"Jan", "Анна 😀"}));
    EXPECT_EQ(store->Patient("Jan"), jan) << "an archived patient is still there";
    EXPECT_TRUE(store->SetArchived(jan, false));
    EXPECT_EQ(store->PatientNames().size(), 2U);

    const std::string note = "Po udarze;\n\"mówi\" wolno";
    EXPECT_TRUE(store->SetNote(anna, note));
    EXPECT_EQ(store->Note(anna), note);
    EXPECT_EQ(store->Note(jan), "");
}

} // namespace
