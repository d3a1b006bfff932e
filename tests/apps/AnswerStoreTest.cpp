// A training's answers and its pictures' thumbnails kept with it: in its
// transaction, through the unsaved-results file, by period, and as CSV.
#include "AnswersCsv.h"
#include "PatientStore.h"
#include "UnsavedResults.h"

#include "PictureFixtures.h"
#include "SampleAnswer.h"
#include "TestSupport.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using kvrtest::Answer;

FinishedTraining Training(const std::string& startedAt, std::vector<AnswerRow> answers) {
    FinishedTraining training;
    training.results.correct = 1;
    training.results.total = 1;
    training.startedAt = startedAt;
    training.uid = startedAt;
    training.answers = std::move(answers);
    return training;
}

class AnswerStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string notice;
        store = PatientStore::Open(file, notice);
        ASSERT_TRUE(store) << notice;
        anna = store->Patient("Anna").value();
    }

    kvrtest::TempDir dir;
    fs::path file = dir / "kvr-host.sqlite";
    std::unique_ptr<PatientStore> store;
    long long anna = 0;
};

TEST_F(AnswerStoreTest, AnswersAndThumbnailsAreKeptWithTheirTraining) {
    FinishedTraining training =
        Training("2026-12-30T10:00:00.000",
                 {Answer("kot", AnswerOutcome::Right, 1200), Answer("żółw", AnswerOutcome::Timeout, -1)});
    training.thumbnails = {{"kot1", MakeThumbnail(kvrtest::TinyJpeg())}};
    ASSERT_TRUE(store->AddTraining(anna, training)) << store->LastError();
    ASSERT_TRUE(store->AddTraining(anna, training)) << "the same training again";
    const std::vector<StoredAnswer> answers = store->Answers(anna);
    ASSERT_EQ(answers.size(), 2U) << "stored once";
    EXPECT_EQ(answers[0].answer, training.answers[0]);
    EXPECT_EQ(answers[1].answer, training.answers[1]);
    EXPECT_EQ(answers[0].trainingStart, "2026-12-30T10:00:00.000");
    EXPECT_EQ(answers[0].training, store->History(anna).at(0).id);
    const std::map<std::string, std::string> thumbnails = store->Thumbnails({"kot1", "żółw1"});
    ASSERT_EQ(thumbnails.size(), 1U);
    const QImage small = QImage::fromData(QByteArray::fromStdString(thumbnails.at("kot1")));
    EXPECT_EQ(small.size(), QSize(16, 8)) << "a picture smaller than a thumbnail keeps its size";
    EXPECT_TRUE(MakeThumbnail("no picture").empty());
}

// An answer the database refuses takes its training with it: both or neither.
TEST_F(AnswerStoreTest, ARefusedAnswerLeavesNoTrainingBehind) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "refuser");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON answers BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    QSqlDatabase::removeDatabase("refuser");
    EXPECT_FALSE(store->AddTraining(
        anna, Training("2026-12-30T10:00:00.000", {Answer("kot", AnswerOutcome::Right, 900)})));
    EXPECT_TRUE(store->History(anna).empty());
    EXPECT_NE(store->LastError().find("refused"), std::string::npos) << store->LastError();
}

TEST_F(AnswerStoreTest, APeriodTakesItsDaysWhole) {
    for (const char* day :
         {"2026-12-01T23:59:59.999", "2026-12-02T00:00:00.000", "2026-12-09T12:00:00.000"}) {
        ASSERT_TRUE(store->AddTraining(anna, Training(day, {Answer(day, AnswerOutcome::Wrong, 700)})));
    }
    const struct {
        DateRange range;
        std::size_t trainings;
    } cases[] = {
        {{}, 3},
        {{"2026-12-02", ""}, 2},
        {{"", "2026-12-01"}, 1},
        {{"2026-12-02", "2026-12-09"}, 2},
        {{"2026-12-09", "2026-12-09"}, 1},
        {{"2026-12-03", "2026-12-08"}, 0},
        {{"2026-12-10", "2026-12-01"}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store->History(anna, c.range).size(), c.trainings) << c.range.from << " " << c.range.to;
        EXPECT_EQ(store->Answers(anna, c.range).size(), c.trainings) << c.range.from << " " << c.range.to;
    }
    EXPECT_EQ(ParseDay("2026-02-28"), "2026-02-28");
    for (const char* wrong : {"2026-02-29", "2026-2-28", "28.02.2026", ""}) {
        EXPECT_FALSE(ParseDay(wrong)) << wrong;
    }
}

// The answers of a training the database would not take wait in the file
// with it and reach the database with it.
TEST_F(AnswerStoreTest, UnsavedAnswersAreImportedWithTheirTraining) {
    const UnsavedResults beside({dir / "unsaved-results.jsonl"});
    FinishedTraining training =
        Training("2026-12-30T10:00:00.000",
                 {Answer("kot", AnswerOutcome::Right, 1200), Answer("osa", AnswerOutcome::Skipped, -1)});
    training.thumbnails = {{"kot1", MakeThumbnail(kvrtest::TinyJpeg())}};
    ASSERT_TRUE(beside.Keep("Borys", std::nullopt, training));
    EXPECT_EQ(beside.Import(*store).added, 1);
    const long long borys = store->FindPatient("Borys").value();
    const std::vector<StoredAnswer> answers = store->Answers(borys);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[1].answer, training.answers[1]);
    EXPECT_EQ(store->Thumbnails({"kot1"}).at("kot1"), training.thumbnails[0].jpeg);
}

// A database of the program before kept no device: it gains the column, and
// its answers read as given with none.
TEST_F(AnswerStoreTest, AnswersKeptBeforeTheDeviceWasKeptHaveNone) {
    ASSERT_TRUE(store->AddTraining(
        anna, Training("2026-12-30T10:00:00.000", {Answer("kot", AnswerOutcome::Right, 900)})));
    EXPECT_EQ(store->Answers(anna).at(0).answer.device, AnswerDevice::Touch);
    store.reset();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "before");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        for (const char* statement : {"ALTER TABLE answers DROP COLUMN device", "PRAGMA user_version = 4"}) {
            ASSERT_TRUE(QSqlQuery(db).exec(statement)) << statement;
        }
    }
    QSqlDatabase::removeDatabase("before");
    std::string notice;
    store = PatientStore::Open(file, notice);
    ASSERT_TRUE(store) << notice;
    const std::vector<StoredAnswer> answers = store->Answers(anna);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].answer.device, AnswerDevice::None);
    EXPECT_EQ(answers[0].answer.item, "kot");
    ASSERT_TRUE(store->AddTraining(
        anna, Training("2026-12-31T10:00:00.000", {Answer("pies", AnswerOutcome::Wrong, 900)})));
    EXPECT_EQ(store->Answers(anna).at(1).answer.device, AnswerDevice::Mouse);
}

TEST_F(AnswerStoreTest, EveryAnswerIsALineOfCsv) {
    ASSERT_TRUE(store->AddTraining(
        anna, Training("2026-12-30T10:00:00.000", {Answer("kot \"mały\", szary", AnswerOutcome::Wrong, 1500),
                                                   Answer("osa", AnswerOutcome::Aborted, -1)})));
    std::string error;
    const fs::path csvFile = dir / "answers.csv";
    kvrtest::WriteBytes(csvFile, "what was there");
    ASSERT_TRUE(WriteAnswersCsv("Anna", store->Answers(anna), csvFile, error)) << error;
    EXPECT_EQ(kvrtest::ReadBytes(csvFile),
              "patient,trainingStart,taskType,category,level,item,pictures,correctSlot,chosenSlot,outcome,"
              "responseMs,replays,device,chosenRelation\r\n"
              "\"Anna\",\"2026-12-30T10:00:00.000\",1,3,4,\"kot \"\"mały\"\", szary\","
              "\"pies1|kot \"\"mały\"\", szary1||dom \"\"duży\"\"\",2,1,wrong,1500,1,mouse,\r\n"
              "\"Anna\",\"2026-12-30T10:00:00.000\",1,3,4,\"osa\",\"pies1|osa1||dom "
              "\"\"duży\"\"\",2,0,aborted,,1,,\r\n");
    const fs::path nowhere = dir / "no" / "such" / "answers.csv";
    EXPECT_FALSE(WriteAnswersCsv("Anna", {}, nowhere, error));
    EXPECT_NE(error.find("nie można zapisać"), std::string::npos) << error;
    fs::create_directory(dir / "a-folder.csv");
    EXPECT_FALSE(WriteAnswersCsv("Anna", {}, dir / "a-folder.csv", error)) << "a folder is no file";
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "left behind";
    }
}

} // namespace
