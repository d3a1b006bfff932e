#include "PatientStore.h"

#include "TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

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

} // namespace
