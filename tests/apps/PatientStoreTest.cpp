/*
 * Exercises PatientStore and UnsavedResults on real SQLite files in a temporary folder that the
 * fixture makes anew for each test. The usual path is to open a store, save through it, let it go
 * out of scope so the file is closed, change the file from outside if the case needs it, then open
 * again and judge both the data and the Polish notice the open gave. The outside changes are made
 * byte by byte or through a second, named Qt connection. UnsavedResults keeps trainings as text
 * lines beside the database, and its tests follow those lines back into a store by way of Import.
 * Order matters throughout: a store that is still open may hold rows in its write-ahead log that
 * the main file lacks, and a lock or a copy it holds changes what the next open meets.
 */
#include "PatientStore.h"
#include "StoreSchema.h"
#include "UnsavedResults.h"

#include "TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Only the counts and the settings text vary; the rest is fixed because later checks spell it out,
// such as levelStop 4, score 50 and the date. The total is derived from the two counts so that
// they add up, which the import of kept lines insists on.
TRN_RESULTS Results(int correct, int incorrect, const char* settings) {
    TRN_RESULTS r;
    r.timeStamp = TDateTime(46387.5); // 2026-12-31 12:00
    r.correct = correct;
    r.incorrect = incorrect;
    r.total = correct + incorrect;
    r.levelStart = 3;
    r.levelStop = 4;
    // Ten minutes as a fraction of a day, the unit of TDateTime; the CSV test expects it back as
    // 600 seconds.
    r.workTime = 600.0 / 86400.0;
    r.score = 50.0F;
    r.propsText = AnsiString::FromUtf8(settings);
    return r;
}

// Fills just the results and the settings. A test that depends on the uid, the start, the answers,
// the level or the settings version sets them on the returned object.
FinishedTraining Training(const TRN_RESULTS& results, const SettingPairs& settings = {}) {
    FinishedTraining training;
    training.results = results;
    training.settings = settings;
    return training;
}

class PatientStoreTest : public ::testing::Test {
protected:
    // Opens whatever `file` names at the moment, so a test may point it elsewhere first. The
    // notice starts empty and replaces the last one, so lastNotice speaks of the latest call
    // alone, also when no store comes back.
    std::unique_ptr<PatientStore> Open() {
        std::string notice;
        std::unique_ptr<PatientStore> store = PatientStore::Open(file, notice);
        lastNotice = notice;
        return store;
    }

    kvrtest::TempDir dir;
    // Built from `dir`, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    fs::path file = dir / "kvr-host.sqlite";
    std::string lastNotice;
};

TEST_F(PatientStoreTest, PatientsSettingsAndTrainingsLastBetweenRuns) {
    // Polish letters, both kinds of quote and a piece of SQL in one name: it comes back unchanged
    // only if it reaches the database as data and not as part of a statement.
    const std::string name = "Zażółć \"Gęślą\" O'Brien; DROP TABLE patients";
    {
        std::unique_ptr<PatientStore> store = Open();
        ASSERT_TRUE(store) << lastNotice;
        EXPECT_TRUE(lastNotice.empty()) << lastNotice;
        const std::optional<long long> patient = store->Patient(name);
        ASSERT_TRUE(patient);
        EXPECT_EQ(store->Patient(name), patient) << "the same name is the same patient";
        // EPoziom goes from 5 to 6 to 7 with this save and the two trainings, while CkPodpis is
        // saved here alone. Finding both at the end shows that a training's settings are merged
        // into the stored ones and do not replace the whole set.
        ASSERT_TRUE(store->SaveSettings(*patient, {{"EPoziom", "5"}, {"CkPodpis", "1"}}));
        ASSERT_TRUE(
            store->AddTraining(*patient, Training(Results(8, 2, "TavelkorEPoziom=5; "), {{"EPoziom", "6"}})));
        ASSERT_TRUE(
            store->AddTraining(*patient, Training(Results(9, 1, "TavelkorEPoziom=6; "), {{"EPoziom", "7"}})));
    }
    // The first store was closed with its block, so what follows is read from the file and not
    // from anything it held in memory.
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->PatientNames(), std::vector<std::string>{name});
    const long long patient = store->Patient(name).value();
    // Settings come back ordered by name, not in the order they were saved: EPoziom was given
    // first above.
    EXPECT_EQ(store->Settings(patient), (SettingPairs{{"CkPodpis", "1"}, {"EPoziom", "7"}}))
        << "the settings a training ended with";
    const std::vector<TrainingRow> history = store->History(patient);
    ASSERT_EQ(history.size(), 2U);
    EXPECT_EQ(history[0].correct, 8);
    EXPECT_EQ(history[1].total, 10);
    EXPECT_EQ(history[1].levelStop, 4);
    EXPECT_EQ(history[1].date, "2026-12-31T12:00:00.000");
    EXPECT_EQ(store->History(patient, {}, HistorySettings::With)[1].settingsText, "TavelkorEPoziom=6; ");
    EXPECT_EQ(store->SettingsText(history[1].id), "TavelkorEPoziom=6; ");
    EXPECT_TRUE(store->History(store->Patient("someone else").value()).empty());
}

TEST_F(PatientStoreTest, ADamagedDatabaseIsSetAsideAndANewOneStarted) {
    // A SQLite file begins with a fixed header text, so a page of x is no database at all. This is
    // the plainest damage, with nothing in it to carry over.
    kvrtest::WriteBytes(file, std::string(4096, 'x'));
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_NE(lastNotice.find("była uszkodzona"), std::string::npos) << lastNotice;
    int asideCount = 0;
    // The name set aside ends in something that differs from run to run, so the folder is searched
    // by prefix. Exactly one such file may exist, and it must still hold the original bytes.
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
    // The temporary store closes at the end of this statement. That leaves a complete database
    // which no connection holds, as the change of journal mode below needs.
    ASSERT_TRUE(Open());
    {
        // The handle lives in a block of its own because Qt wants every copy of a connection gone
        // before removeDatabase is called on its name.
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(holder.open());
        // With a write-ahead log, readers may go on beside an exclusive transaction. In the
        // rollback journal mode BEGIN EXCLUSIVE shuts them out as well, so the open below cannot
        // even read the file.
        QSqlQuery(holder).exec("PRAGMA journal_mode=DELETE");
        ASSERT_TRUE(QSqlQuery(holder).exec("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(Open()) << "the other program still writes";
        EXPECT_NE(lastNotice.find("Nie można użyć"), std::string::npos) << lastNotice;
        QSqlQuery(holder).exec("ROLLBACK");
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
    // A lock must not be mistaken for damage: setting the file aside here would take it away from
    // the program that is writing to it.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("kvr-host.sqlite.damaged-"));
    }
    // Once the lock is gone the same file opens again, so the failed open left it usable.
    EXPECT_TRUE(Open());
}

TEST_F(PatientStoreTest, AFolderThatCannotHoldTheDatabaseIsReported) {
    // SQLite creates a missing file but not a missing folder, so the open fails without any change
    // of permissions, which root would not feel.
    file = dir / "missing" / "kvr-host.sqlite";
    EXPECT_FALSE(Open());
    EXPECT_NE(lastNotice.find("Nie można użyć"), std::string::npos) << lastNotice;
    // The open bracket is part of the text looked for: it shows that a reason follows the general
    // sentence, without tying the test to SQLite's wording.
    EXPECT_NE(lastNotice.find("nie można otworzyć pliku bazy danych ("), std::string::npos)
        << "the reason, with the database's own words: " << lastNotice;
}

TEST_F(PatientStoreTest, TheHistoryGoesToCsvWithQuotedTexts) {
    std::unique_ptr<PatientStore> store = Open();
    const long long patient = store->Patient("Anna").value();
    // The quotes in the settings text are there to be doubled by the CSV writer; unescaped, they
    // would end the field early.
    ASSERT_TRUE(store->AddTraining(patient, Training(Results(3, 1, "Tavelkor\"X\"=1; "))));
    std::string error;
    ASSERT_TRUE(
        WriteHistoryCsv("Anna", store->History(patient, {}, HistorySettings::With), dir / "out.csv", error))
        << error;
    const std::string csv = kvrtest::ReadBytes(dir / "out.csv");
    EXPECT_TRUE(csv.starts_with("patient,date,workSeconds,")) << csv;
    // The leading line break makes the match start at a row. For Results(3, 1) the work time of
    // 600 / 86400 of a day becomes 600, then come the levels 3 and 4, the counts 3 and 1, and the
    // total 4 at the end.
    EXPECT_NE(csv.find("\r\n\"Anna\",\"2026-12-31T12:00:00.000\",600,0,3,4,3,1,0,4,"), std::string::npos)
        << csv;
    // Each inner quote is written twice, and the row ends straight after this field, so the
    // settings text is the last column.
    EXPECT_NE(csv.find("\"Tavelkor\"\"X\"\"=1; \"\r\n"), std::string::npos) << csv;
    // The writer does not create folders: it returns false and puts the reason into `error`.
    EXPECT_FALSE(WriteHistoryCsv("Anna", {}, dir / "no" / "such" / "out.csv", error));
    EXPECT_NE(error.find("nie można zapisać"), std::string::npos);
}

// Reads the schema version through a connection of its own, so the answer comes from the file and
// not from PatientStore. It gives -1 if the file cannot be opened or queried, which keeps a
// failure apart from 0, the value of a file whose version was never set.
int UserVersion(const fs::path& file) {
    int version = -1;
    {
        // The handle and the query end with this block, before removeDatabase drops the
        // connection; the result is carried out in `version`.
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

// Returns the first value stored under the name. A setting that is absent and one that is empty
// both give an empty string, so the callers compare with a value that is not empty.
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
    // The upgrade rewrites the file it opens, so the test works on a copy and the fixture stays as
    // it is for the next run.
    fs::copy_file(KVR_FIXTURE_DIR "/kvr-host-2026-12-31.sqlite", file);
    // Makes sure the fixture really starts without a version; otherwise the test could pass
    // without any upgrade having run.
    ASSERT_EQ(UserVersion(file), 0);
    {
        std::unique_ptr<PatientStore> store = Open();
        ASSERT_TRUE(store) << lastNotice;
        EXPECT_EQ(lastNotice, "");
        EXPECT_FALSE(store->ReadOnly());
        EXPECT_EQ(store->PatientNames(), std::vector<std::string>{"Ewa"});
        const long long ewa = store->FindPatient("Ewa").value();
        EXPECT_EQ(Setting(store->Settings(ewa), "EPoziom"), "14");
        // Settings that came with the old file count as version 0, since no save has gone through
        // the store yet.
        EXPECT_EQ(store->SettingsVersion(ewa), 0);
        ASSERT_EQ(store->History(ewa).size(), 1U);
        EXPECT_EQ(store->History(ewa)[0].levelStop, 13);
        EXPECT_TRUE(store->Answers(ewa).empty()) << "a training from before answers were kept";
        FinishedTraining training = Training(Results(5, 0, ""), {{"EPoziom", "15"}});
        // Five default answers to match the five results, stored through the upgraded schema next
        // to a training that has none.
        training.answers.resize(5);
        ASSERT_TRUE(store->AddTraining(ewa, training));
    }
    // Read after the store is closed, so the version seen is the one the file was left with.
    EXPECT_EQ(UserVersion(file), StoreSchema::kVersion) << "upgraded in place";
    // The second open starts from a file already at the current version and must find the old
    // training and the new one together.
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_EQ(store->History(store->FindPatient("Ewa").value()).size(), 2U);
    EXPECT_EQ(store->Answers(store->FindPatient("Ewa").value()).size(), 5U);
}

// Answers kept by a program that did not count them get what the figures
// are read from when the file is upgraded: the right picture from their
// boards, their trainings' response times and counts.
TEST_F(PatientStoreTest, AnswersKeptBeforeTheirFiguresGetThemAtTheUpgrade) {
    {
        std::unique_ptr<PatientStore> store = Open();
        FinishedTraining training = Training(Results(0, 3, ""));
        // Three answers for three cases: one with a board, one without, and one skipped. They give
        // the upgrade both ways to choose a picture and something to leave out of the counts.
        training.answers.resize(3);
        for (AnswerRow& answer : training.answers) {
            answer.outcome = AnswerOutcome::Wrong;
            // The item's own pictures, of which the first is used if the answer has no board to
            // look in.
            answer.itemPictures = {"własny", "drugi"};
        }
        training.answers[0].item = "na planszy";
        // A board pairs pictures with slot numbers. The correct slot 4 belongs to "c", the third
        // entry, so taking the slot for a position in the list would not find it.
        training.answers[0].board = {{"a", 1}, {"b", 2}, {"c", 4}};
        training.answers[0].correctSlot = 4;
        training.answers[0].responseMs = 1000;
        training.answers[1].item = "bez planszy";
        training.answers[1].responseMs = 3000;
        // The skipped answer gets no response time. It is counted apart, which leaves two asked
        // and two timed.
        training.answers[2].outcome = AnswerOutcome::Skipped;
        ASSERT_TRUE(store->AddTraining(store->Patient("Anna").value(), training));
    }
    {
        // The file as the program before kept it (schema 5).
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        // Takes the newer parts off by hand. The index goes first because SQLite refuses to drop a
        // column that an index uses, and the version goes last, so that the next open starts its
        // upgrade from 5.
        for (const char* undo :
             {"DROP INDEX answers_figures", "DROP TABLE answer_counts",
              "ALTER TABLE answers DROP COLUMN picture", "ALTER TABLE trainings DROP COLUMN timedAnswers",
              "ALTER TABLE trainings DROP COLUMN medianMs", "ALTER TABLE trainings DROP COLUMN lowerMs",
              "ALTER TABLE trainings DROP COLUMN upperMs",
              "CREATE INDEX answers_training ON answers (training)", "PRAGMA user_version = 5"}) {
            ASSERT_TRUE(QSqlQuery(db).exec(undo)) << undo;
        }
    }
    QSqlDatabase::removeDatabase("older");
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_EQ(UserVersion(file), StoreSchema::kVersion);
    const AnswerFigures figures = store->Figures(store->FindPatient("Anna").value(), {}, 5);
    // Of the three answers one was skipped, so two count as asked, and both of those were wrong:
    // hence the two missed items below.
    EXPECT_EQ(figures.all.asked, 2);
    EXPECT_EQ(figures.skipped, 1);
    ASSERT_EQ(figures.times.size(), 1U);
    EXPECT_EQ(figures.times[0].timed, 2);
    // The median of an even count is the middle of the two central values: (1000 + 3000) / 2 =
    // 2000.
    EXPECT_DOUBLE_EQ(figures.times[0].medianMs, 2000.0);
    ASSERT_EQ(figures.missed.size(), 2U);
    // Collected by item name so that the checks do not depend on the order of the missed items.
    std::map<std::string, std::string> pictures;
    for (const MissedItem& item : figures.missed) {
        pictures[item.item] = item.picture;
    }
    EXPECT_EQ(pictures["na planszy"], "c") << "the board's picture at the correct slot";
    EXPECT_EQ(pictures["bez planszy"], "własny") << "the item's own first picture";
}

TEST_F(PatientStoreTest, ANewerSchemaIsRefusedAndLeftUntouched) {
    // Creates a current database and closes it again, leaving just the version for the next
    // connection to change.
    ASSERT_TRUE(Open());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        // Leaving the write-ahead log puts the version straight into the main file and removes the
        // side files. Both checks at the end rest on that: the compared bytes are complete, and
        // the folder holds one entry.
        QSqlQuery(db).exec("PRAGMA journal_mode=DELETE");
        // Has to stay above StoreSchema::kVersion, or the file is no longer a newer one. The
        // notice checked below names the same number.
        QSqlQuery(db).exec("PRAGMA user_version = 9");
    }
    QSqlDatabase::removeDatabase("newer");
    // Taken after the connection is closed and before the open, so any write by the refused open
    // would show as a difference.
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
    // SaveSettings returns the version it stored. `shown` stands for what the window has on screen
    // when its training begins.
    const std::optional<long long> shown = window->SaveSettings(anna, {{"EPoziom", "3"}, {"CkPodpis", "0"}});
    ASSERT_TRUE(shown);
    const std::optional<long long> saved = other->SaveSettings(anna, {{"EPoziom", "26"}, {"CkPodpis", "1"}});
    ASSERT_TRUE(saved);
    EXPECT_GT(*saved, *shown);
    EXPECT_EQ(window->SettingsVersion(anna), saved) << "the window learns that the stored ones are newer";

    // The training ran with the window's older settings: CkPodpis is 0 here, while the other store
    // has saved 1 in the meantime.
    FinishedTraining finished = Training(Results(8, 2, ""), {{"EPoziom", "5"}, {"CkPodpis", "0"}});
    // The part of the settings the training itself has earned. It is stored even if someone else
    // saved later, unlike the rest of the training's settings.
    finished.level = {{"EPoziom", "5"}};
    // This version is older than `saved`, and that is how AddTraining can tell that another save
    // came in between and report savedNewer.
    finished.basedOnVersion = shown;
    finished.uid = "a";
    const std::optional<StoredTraining> stored = window->AddTraining(anna, finished);
    ASSERT_TRUE(stored) << window->LastError();
    EXPECT_TRUE(stored->added);
    EXPECT_TRUE(stored->savedNewer);
    EXPECT_GT(stored->settingsVersion, *saved);
    // A mix of both: CkPodpis 1 from the other store's save, EPoziom 5 from the training's level
    // in place of 26.
    EXPECT_EQ(other->Settings(anna), (SettingPairs{{"CkPodpis", "1"}, {"EPoziom", "5"}}));

    // A new uid, because a training is recognised by it and the same one would count as already
    // stored.
    finished.uid = "b";
    // Now based on the latest version, so nothing came in between and the training's settings are
    // taken whole, which turns CkPodpis back to 0.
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
    // Starts a day before `first` but is kept after it, so the order of the lines and the order of
    // the starts differ and the history has to follow the starts.
    second.startedAt = "2026-12-29T09:00:00.000";
    ASSERT_EQ(beside.Keep("Łucja", std::nullopt, first), kept);
    ASSERT_EQ(beside.Keep("Łucja", std::nullopt, second), kept);
    // The temporary stream is closed at the end of the statement, so the line is in the file
    // before the import reads it.
    std::ofstream(kept, std::ios::app) << "not a training\n";
    {
        std::unique_ptr<PatientStore> store = Open();
        const long long lucja = store->Patient("Łucja").value();
        ASSERT_TRUE(store->AddTraining(lucja, first)) << "stored before an import was cut short";
        const UnsavedResults::Imported imported = beside.Import(*store);
        // Only `second` is new. The line of `first` matches a training stored above by its uid and
        // adds nothing.
        EXPECT_EQ(imported.added, 1);
        EXPECT_EQ(imported.unreadable, 1);
        EXPECT_NE(imported.Text().find(": 1."), std::string::npos) << imported.Text();
        const std::vector<TrainingRow> history = store->History(lucja);
        ASSERT_EQ(history.size(), 2U);
        EXPECT_EQ(history[0].date, "2026-12-29T09:00:00.000") << "in the order they started";
        // A repeated import finds no training lines left, so neither the count nor the history
        // grows.
        EXPECT_EQ(beside.Import(*store).added, 0);
        EXPECT_EQ(store->History(lucja).size(), 2U);
    }
    // The line of `first` is gone as well, though it added nothing: being in the database is what
    // lets a line be removed.
    EXPECT_EQ(kvrtest::ReadBytes(kept), "not a training\n");
}

TEST_F(PatientStoreTest, ResultsFindTheFirstPlaceThatTakesThem) {
    // An ordinary file standing where a folder is needed. No file can be made below it, not even
    // by root, whom permissions would not stop.
    kvrtest::WriteBytes(dir / "a-file", "");
    const fs::path fallback = dir / "state" / "unsaved-results.jsonl";
    const UnsavedResults unsaved({dir / "a-file" / "unsaved-results.jsonl", fallback});
    // The first place cannot be used, so the second is chosen. Its folder "state" was not made by
    // the test, so UnsavedResults has to create it.
    EXPECT_EQ(unsaved.Reserve().file, fallback);
    EXPECT_EQ(unsaved.Keep("Anna", std::nullopt, Training(Results(1, 0, ""))), fallback);
    const UnsavedResults nowhere({dir / "a-file" / "unsaved-results.jsonl"});
    // With no usable place left the result is empty, and Keep reports the same, so a caller can
    // tell that nothing was written.
    EXPECT_FALSE(nowhere.Reserve().file);
    EXPECT_FALSE(nowhere.Keep("Anna", std::nullopt, Training(Results(1, 0, ""))));
}

// A damaged page loses the rows on it and no others: the patients, their
// settings and the trainings on the other pages move into the new database.
TEST_F(PatientStoreTest, WhatADamagedDatabaseStillHoldsIsCarriedIntoTheNewOne) {
    // With 200 characters of settings text in each row, 300 trainings spread over many pages, and
    // one damaged page costs a small share of them.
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
    // The store is closed by now. SQLite moves the write-ahead log into the main file when the
    // last connection closes, so these bytes hold all of the saves.
    const std::string bytes = kvrtest::ReadBytes(file);
    // SQLite's default page size. The damage has to cover one whole page of the file, neither less
    // nor parts of two.
    constexpr std::size_t kPage = 4096;
    std::string damaged = bytes;
    // Dividing and multiplying by kPage rounds the middle of the file down to the start of a page.
    // For 100000 bytes: 50000 / 4096 is 12, and 12 * 4096 = 49152. The middle lies well away from
    // the first page, which SQLite needs to read anything.
    damaged.replace(bytes.size() / 2 / kPage * kPage, kPage, std::string(kPage, '\x5a'));
    kvrtest::WriteBytes(file, damaged);

    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_NE(lastNotice.find("była uszkodzona"), std::string::npos) << lastNotice;
    EXPECT_NE(lastNotice.find("pacjentów: 3, ustawienia pacjentów: 3"), std::string::npos) << lastNotice;
    EXPECT_NE(lastNotice.find(".damaged-"), std::string::npos) << lastNotice;
    // Counted in the new database, then looked for in the notice, so the number the user is told
    // must agree with what was really carried over.
    const std::size_t kept = store->History(store->FindPatient("Anna").value()).size();
    // At least nine tenths, so more than 270 of the 300, but fewer than all: a full count would
    // mean that the damage had missed the trainings.
    EXPECT_GT(kept, kTrainings * 9U / 10U);
    EXPECT_LT(kept, static_cast<std::size_t>(kTrainings)) << "the damaged page's trainings are lost";
    EXPECT_NE(lastNotice.find("treningów: " + std::to_string(kept) + ", odpowiedzi: "), std::string::npos)
        << lastNotice;
    const std::vector<StoredAnswer> answers = store->Answers(store->FindPatient("Anna").value());
    // Ten trainings with two answers each. The first to have any is number 290, whose first answer
    // was given the item "kot 290".
    ASSERT_EQ(answers.size(), 2U * kWithAnswers);
    EXPECT_EQ(answers.front().answer.item, "kot " + std::to_string(kTrainings - kWithAnswers));
    EXPECT_NE(lastNotice.find("odpowiedzi: " + std::to_string(2 * kWithAnswers) + ";"), std::string::npos)
        << lastNotice;
    EXPECT_EQ(store->PatientNames(), (std::vector<std::string>{"Anna", "Borys", "Celina"}));
    EXPECT_EQ(Setting(store->Settings(store->FindPatient("Celina").value()), "EPoziom"), "7");
}

// A large file is used after a moment of its check: damage the rest of the
// check finds is told once while the program goes on, and the next start
// checks the file whole and carries what it holds into a new database.
TEST_F(PatientStoreTest, DamageFoundAfterTheOpenIsToldAndSalvagedAtTheNextStart) {
    {
        std::unique_ptr<PatientStore> store = Open();
        const long long anna = store->Patient("Anna").value();
        for (int i = 0; i < 300; ++i) {
            FinishedTraining training = Training(Results(i, 1, std::string(200, 'x').c_str()));
            training.uid = std::to_string(i);
            ASSERT_TRUE(store->AddTraining(anna, training));
        }
    }
    // Saved once as the damaged original, from which each attempt below starts afresh.
    std::string bytes = kvrtest::ReadBytes(file);
    constexpr std::size_t kPage = 4096;
    bytes.replace(bytes.size() / 2 / kPage * kPage, kPage, std::string(kPage, '\x5a'));
    // The note left beside the database once late damage is found; it is what tells the next start
    // not to hurry past the check.
    const fs::path marker = dir / "kvr-host.sqlite.needs-check";
    {
        // The open does not wait for the check, but on a loaded machine the
        // check's thread may still end before the open looks: then the
        // damage is met at the open (and salvaged), and the case is tried
        // again on the same damaged file.
        std::string notice;
        std::unique_ptr<PatientStore> store;
        for (int attempt = 0; attempt < 5; ++attempt) {
            // The store has to be closed before its files are deleted and rewritten under it.
            store.reset();
            // Clears the file set aside, the salvaged database and the marker of the attempt
            // before; any of them would change what this open finds.
            for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
                fs::remove_all(entry.path());
            }
            kvrtest::WriteBytes(file, bytes);
            notice.clear();
            // Zero milliseconds means the open does not wait for the check at all, which stands in
            // for a file too large to be checked in time.
            store = PatientStore::Open(file, notice, {}, std::chrono::milliseconds(0));
            ASSERT_TRUE(store) << notice;
            if (notice.find("była uszkodzona") == std::string::npos) {
                break;
            }
        }
        EXPECT_EQ(notice.find("była uszkodzona"), std::string::npos) << "not waited for: " << notice;
        std::optional<std::string> told;
        // Asks every 10 ms, up to 1000 times, so for about ten seconds. The loop stops at the
        // first message because LateDamage hands it out once and a further call would lose it.
        for (int wait = 0; wait < 1000 && !told; ++wait) {
            told = store->LateDamage();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(told);
        EXPECT_TRUE(told->starts_with("Sprawdzenie bazy danych „" + file.string() +
                                      "” znalazło w niej uszkodzenie ("))
            << *told;
        EXPECT_FALSE(store->LateDamage()) << "told once";
        EXPECT_TRUE(fs::exists(marker));
    }
    std::string notice;
    // The wait is zero again, yet this time the damage must be met at the open. The marker is what
    // makes the difference.
    std::unique_ptr<PatientStore> store = PatientStore::Open(file, notice, {}, std::chrono::milliseconds(0));
    ASSERT_TRUE(store) << notice;
    EXPECT_NE(notice.find("była uszkodzona"), std::string::npos) << notice;
    // Removed once the file has been salvaged; if it stayed, later starts would go on checking the
    // whole file without need.
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_GT(store->History(store->FindPatient("Anna").value()).size(), 250U);
}

// What `look` says, found in a child process that runs as the unprivileged
// user nobody when the tests run as root (root is refused nothing, so no
// file would be read-only to it), else in a child as this user.
std::string AsUnprivileged(const std::function<std::string()>& look) {
    int out[2] = {-1, -1};
    if (pipe(out) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        // The child only writes, so it gives up its copy of the reading end.
        close(out[0]);
        constexpr uid_t kNobody = 65534;
        // Groups first, then the group id, then the user id: once the user id is given up, the
        // process may no longer change the others. Setting the real, effective and saved ids
        // together leaves no way back to root. If a step fails, the child says so and does not run
        // `look` as root.
        const bool unprivileged =
            geteuid() != 0 || (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                               setresuid(kNobody, kNobody, kNobody) == 0);
        const std::string said = unprivileged ? look() : "cannot become nobody";
        const bool written = write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        // _exit ends the child on the spot. Returning would run the rest of the test a second
        // time, and a normal exit would run cleanup that belongs to the parent.
        _exit(written ? 0 : 1);
    }
    // The parent must close its writing end, or the loop below would wait for an end of data that
    // cannot come while a writer is still open.
    close(out[1]);
    std::string said;
    char buffer[4096];
    // A read may return just a part of the text, so the parts are joined until 0 marks the end or
    // a negative result an error.
    for (ssize_t n = read(out[0], buffer, sizeof buffer); n > 0; n = read(out[0], buffer, sizeof buffer)) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    // Collected after reading, not before: a child with more text than the pipe holds could not
    // finish until someone reads it.
    waitpid(child, &status, 0);
    return said;
}

// Read-only through the rights of the file and its folder: read from a copy
// in the private folder, every write refused with the reason.
TEST_F(PatientStoreTest, AReadOnlyDatabaseIsReadAndRefusesWrites) {
    {
        std::unique_ptr<PatientStore> store = Open();
        ASSERT_TRUE(store->SaveSettings(store->Patient("Anna").value(), {{"EPoziom", "9"}}));
    }
    // Made now, because nothing can be added to the folder once its write permission is taken away
    // below.
    const fs::path copies = dir / "copies";
    fs::create_directories(copies);
    fs::permissions(copies, fs::perms::owner_all);
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readable);
    // Reading a folder lists it, but reaching the files inside needs the execute permission.
    // Without write permission SQLite cannot make its side files next to the database either.
    fs::permissions(dir.path(),
                    readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    if (geteuid() == 0) {
        // When run as root the child becomes user 65534 and could not use a folder open to its
        // owner alone, so the folder is handed to that user. Otherwise the child is the same user
        // and already owns it.
        ASSERT_EQ(chown(copies.c_str(), 65534, 65534), 0);
    }
    const std::string said = AsUnprivileged([&] {
        std::string notice;
        std::unique_ptr<PatientStore> store = PatientStore::Open(file, notice, copies);
        if (!store) {
            return "not opened: " + notice;
        }
        // value() would throw on a missing patient and could carry the child past its _exit; -1
        // lets it go on and report what it sees.
        const long long anna = store->FindPatient("Anna").value_or(-1);
        // The write must be refused by the store itself, with a reason in LastError, while the
        // settings can still be read from the copy.
        const bool refused = !store->AddTraining(anna, Training(Results(1, 0, "")));
        return "read-only " + std::to_string(store->ReadOnly()) + "; level " +
               Setting(store->Settings(anna), "EPoziom") + "; refused " + std::to_string(refused) + "; " +
               store->LastError() + "; " + notice;
    });
    // Given back before the checks, so the folder can be written to and cleared again whatever
    // they find.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_TRUE(said.starts_with("read-only 1; level 9; refused 1; ")) << said;
    EXPECT_NE(said.find("tylko do odczytu ("), std::string::npos) << "the reason of the refusal: " << said;
    EXPECT_NE(said.find("jest tylko do odczytu: pacjenci"), std::string::npos) << said;
    // The store lived inside the lambda and was destroyed on return, before the child ended, so
    // its copy had to be removed by then.
    EXPECT_TRUE(fs::is_empty(copies)) << "the copy went with the store";
}

TEST_F(PatientStoreTest, PatientsAreRenamedArchivedAndNoted) {
    std::unique_ptr<PatientStore> store = Open();
    const long long anna = store->Patient("Anna").value();
    const long long jan = store->Patient("Jan").value();
    // Cyrillic and an emoji: the emoji takes four bytes in UTF-8 and two units in UTF-16, so a
    // careless conversion on the way to or from Qt would spoil the name.
    EXPECT_TRUE(store->Rename(anna, "Анна 😀"));
    // The id stays the same through a rename, so whatever hangs on it, such as trainings and
    // settings, remains with the patient.
    EXPECT_EQ(store->FindPatient("Анна 😀"), anna);
    EXPECT_FALSE(store->FindPatient("Anna"));
    EXPECT_FALSE(store->Rename(jan, "Анна 😀")) << "another patient's name";
    EXPECT_NE(store->LastError().find("jest już pacjent"), std::string::npos);
    // A name of nothing but spaces is refused, like a name already taken.
    EXPECT_FALSE(store->Rename(jan, "  "));

    EXPECT_TRUE(store->SetArchived(jan, true));
    EXPECT_TRUE(store->IsArchived(jan));
    EXPECT_EQ(store->PatientNames(), std::vector<std::string>{"Анна 😀"});
    EXPECT_EQ(store->PatientNames(PatientListing::WithArchived), (std::vector<std::string>{"Jan", "Анна 😀"}));
    // Patient makes a patient if the name is unknown. Getting the old id back shows that archiving
    // hides the name from the listing but keeps it in use.
    EXPECT_EQ(store->Patient("Jan"), jan) << "an archived patient is still there";
    EXPECT_TRUE(store->SetArchived(jan, false));
    EXPECT_EQ(store->PatientNames().size(), 2U);

    // A semicolon, a line break and quotes, so that the note proves to be stored exactly as
    // written.
    const std::string note = "Po udarze;\n\"mówi\" wolno";
    EXPECT_TRUE(store->SetNote(anna, note));
    EXPECT_EQ(store->Note(anna), note);
    EXPECT_EQ(store->Note(jan), "");
}

} // namespace

namespace {

// Runs SQL on the file through a connection of its own.
void Exec(const fs::path& file, const std::vector<std::string>& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        // A failing statement is reported with its text and the following ones still run. Each
        // query ends inside the loop, before its connection is removed.
        for (const std::string& statement : statements) {
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(QString::fromStdString(statement))) << statement;
        }
    }
    QSqlDatabase::removeDatabase("raw");
}

// Keeps the nine read, write and execute bits and drops the set-id and sticky bits, so the result
// can be compared with a plain combination of permissions.
fs::perms Mode(const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::all;
}

// As today's program left a database that two programs started at once:
// every table there, the version at 1, and the trainings of all the starts
// since in the file beside it. The next start repairs the version from the
// tables and imports them.
TEST_F(PatientStoreTest, ADatabaseLeftAtTheWrongVersionIsRepairedAndItsStrandedResultsImported) {
    {
        std::unique_ptr<PatientStore> store = Open();
        ASSERT_TRUE(store->SaveSettings(store->Patient("Anna").value(), {{"EPoziom", "4"}}));
    }
    // Takes away two tables of later steps and sets the version back to 1, while the other tables
    // stay. Running the steps blindly from 1 would collide with those, so the version has to be
    // worked out from what is there.
    Exec(file, {"DROP TABLE identity", "DROP TABLE salvaged", "PRAGMA user_version = 1"});
    // No identity is set on this object, so its lines name no database and any store may import
    // them.
    const UnsavedResults stranded({dir / "unsaved-results.jsonl"});
    for (const char* uid : {"a", "b", "c"}) {
        FinishedTraining training = Training(Results(3, 1, ""));
        training.uid = uid;
        ASSERT_TRUE(stranded.Keep("Anna", std::nullopt, training));
    }
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    EXPECT_FALSE(store->ReadOnly()) << lastNotice;
    // The identity table was dropped above, so an id can be here only if the upgrade made the
    // table again.
    EXPECT_FALSE(store->Identity().empty()) << "the step that was missing has run";
    EXPECT_EQ(UserVersion(file), StoreSchema::kVersion);
    EXPECT_EQ(stranded.Import(*store).added, 3);
    const long long anna = store->FindPatient("Anna").value();
    EXPECT_EQ(store->History(anna).size(), 3U);
    EXPECT_EQ(Setting(store->Settings(anna), "EPoziom"), "4");
}

// A step that fails says why, in SQLite's words, and is never taken for a
// read-only file.
TEST_F(PatientStoreTest, AFailingUpgradeStepIsAnErrorWithItsReason) {
    ASSERT_TRUE(Open());
    // The step that makes the id's table meets a table of that name it did not make.
    Exec(file, {"DROP TABLE identity", "DROP TABLE salvaged", "PRAGMA user_version = 3",
                "CREATE VIEW identity AS SELECT 1 AS id"});
    // From version 3 the next step leads to 4 and wants to create `identity`. The view already has
    // that name, so the statement fails and the open must give up.
    EXPECT_FALSE(Open());
    EXPECT_NE(lastNotice.find("nie można uaktualnić jej schematu do wersji 4"), std::string::npos)
        << lastNotice;
    EXPECT_NE(lastNotice.find("identity"), std::string::npos) << "SQLite's own text: " << lastNotice;
    // A read-only file also makes an upgrade fail, but it calls for another message; this guards
    // against mixing up the two.
    EXPECT_EQ(lastNotice.find("tylko do odczytu"), std::string::npos) << lastNotice;
}

// Results kept outside a database carry its id and go into it only; those
// of another database stay in the file, counted, with that database's file.
TEST_F(PatientStoreTest, KeptResultsGoOnlyIntoTheirOwnDatabase) {
    const fs::path otherFile = dir / "other" / "kvr-host.sqlite";
    fs::create_directories(otherFile.parent_path());
    std::string notice;
    // Stays open together with `own`. They are two separate files, each with an id made for it, so
    // neither gets in the other's way.
    std::unique_ptr<PatientStore> other = PatientStore::Open(otherFile, notice);
    std::unique_ptr<PatientStore> own = Open();
    ASSERT_TRUE(other && own);
    ASSERT_NE(other->Identity(), own->Identity());
    const fs::path shared = dir / "state" / "unsaved-results.jsonl";
    // Both objects write to the same shared file. Only the identity set on each tells their lines
    // apart afterwards.
    UnsavedResults ofOther({shared}, otherFile);
    ofOther.SetIdentity(other->Identity());
    UnsavedResults ofOwn({shared}, file);
    ofOwn.SetIdentity(own->Identity());
    for (int i = 0; i < 4; ++i) {
        FinishedTraining training = Training(Results(2, 0, ""));
        training.uid = "other-" + std::to_string(i);
        // The patient is called Jan in both databases on purpose: going by the name alone, these
        // four trainings would end up with the wrong Jan.
        ASSERT_TRUE(ofOther.Keep("Jan", other->Patient("Jan"), training));
    }
    FinishedTraining mine = Training(Results(5, 0, ""));
    mine.uid = "own";
    ASSERT_TRUE(ofOwn.Keep("Jan", std::nullopt, mine));

    const UnsavedResults::Imported imported = ofOwn.Import(*own);
    EXPECT_EQ(imported.added, 1);
    // Lines of another database are counted under that database's file path, so the user can be
    // told where they belong.
    EXPECT_EQ(imported.others.at(otherFile.string()), 4);
    EXPECT_NE(imported.Text().find("innej bazy danych „" + otherFile.string() + "”: 4"), std::string::npos)
        << imported.Text();
    EXPECT_EQ(own->History(own->FindPatient("Jan").value()).size(), 1U);
    // The four lines were still in the file after the first import, and their own database now
    // takes them, which leaves the file empty.
    EXPECT_EQ(ofOther.Import(*other).added, 4) << "its own program takes them";
    EXPECT_EQ(kvrtest::ReadBytes(shared), "");
}

// A line names its patient by his id in the database, so a rename in
// between keeps the training with him; a patient who could not even be
// made is made from the name.
TEST_F(PatientStoreTest, AKeptLineFindsItsPatientByIdElseByName) {
    std::unique_ptr<PatientStore> store = Open();
    const long long anna = store->Patient("Anna").value();
    UnsavedResults kept({dir / "unsaved-results.jsonl"}, file);
    kept.SetIdentity(store->Identity());
    FinishedTraining training = Training(Results(2, 1, ""));
    training.uid = "renamed";
    // Kept with the patient's id as well as the name, and the name will be out of date by the time
    // of the import.
    ASSERT_TRUE(kept.Keep("Anna", anna, training));
    training.uid = "new";
    // No id here, as when the patient could not be created; the name is all the import has to go
    // on.
    ASSERT_TRUE(kept.Keep("Nowy Pacjent", std::nullopt, training));
    // Renamed between keeping and importing. Going by the name, the import would find no Anna and
    // make a second one.
    ASSERT_TRUE(store->Rename(anna, "Anna Nowak"));
    EXPECT_EQ(kept.Import(*store).added, 2);
    EXPECT_EQ(store->History(anna).size(), 1U) << "with Anna, under her new name";
    EXPECT_FALSE(store->FindPatient("Anna")) << "no second Anna made";
    EXPECT_EQ(store->History(store->FindPatient("Nowy Pacjent").value()).size(), 1U);
}

// Kept lines are checked as the module's results are bounded: a line that
// cannot be a training is refused with its number and stays in the file.
TEST_F(PatientStoreTest, KeptLinesWithImpossibleResultsAreRefusedByLine) {
    std::unique_ptr<PatientStore> store = Open();
    const fs::path keptFile = dir / "unsaved-results.jsonl";
    const UnsavedResults kept({keptFile});
    ASSERT_TRUE(kept.Keep("Anna", std::nullopt, Training(Results(1, 0, ""))));
    // One real line serves as the pattern for the bad ones, so each of them differs from an
    // acceptable line in a single value.
    const std::string good = kvrtest::ReadBytes(keptFile);
    // `from` has to match the kept line letter by letter, so it follows from Results(1, 0, ""):
    // score 50, levelStop 4, total 1. `why` is a piece of the expected refusal. As an example, a
    // total of 7 against the counts 1 and 0 must be refused because they do not add up.
    const struct {
        const char* what;
        std::string from;
        std::string to;
        const char* why;
    } cases[] = {
        {"a score of inf", "\"score\":50", "\"score\":1e999", "nie są wyniki"},
        {"a score given as text", "\"score\":50", "\"score\":\"inf\"", "score"},
        {"level 99999", "\"levelStop\":4", "\"levelStop\":99999", "levelStop"},
        {"a negative total", "\"total\":1", "\"total\":-1", "total"},
        {"counts that do not add up", "\"total\":1", "\"total\":7", "sumują"},
        {"a start that is no date", "\"startedAt\":\"\"", "\"startedAt\":\"2026-02-30T10:00\"",
         "nie jest datą"},
    };
    std::string lines;
    for (const auto& c : cases) {
        std::string line = good;
        const std::size_t at = line.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what << ": " << line;
        // replace returns the changed line itself, which still ends in its line break, so each
        // case becomes a line of its own.
        lines += line.replace(at, c.from.size(), c.to);
    }
    // Overwrites the file, so the acceptable line is gone and an import has nothing it could add.
    kvrtest::WriteBytes(keptFile, lines);
    const UnsavedResults::Imported imported = kept.Import(*store);
    EXPECT_EQ(imported.added, 0);
    ASSERT_EQ(imported.refusals.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Lines are counted from 1. The space after the number keeps "wiersz 1" from matching a
        // longer number such as 10.
        EXPECT_NE(imported.refusals[i].find("wiersz " + std::to_string(i + 1) + " "), std::string::npos)
            << imported.refusals[i];
        EXPECT_NE(imported.refusals[i].find(cases[i].why), std::string::npos) << imported.refusals[i];
    }
    // A refused line must not leave a patient behind: the results are checked before anyone is
    // created from the name.
    EXPECT_TRUE(store->PatientNames().empty()) << "nothing stored, nobody made";
    EXPECT_EQ(kvrtest::ReadBytes(keptFile), lines) << "the refused lines stay";
}

// A damaged table whose row ids reach far: the salvage seeks from row to
// row and past the damaged page, instead of trying every id up to the last.
TEST_F(PatientStoreTest, ASalvageWalksTheRowsThatExistWhateverTheirIds) {
    constexpr int kTrainings = 300;
    {
        std::unique_ptr<PatientStore> store = Open();
        const long long anna = store->Patient("Anna").value();
        for (int i = 0; i < kTrainings; ++i) {
            FinishedTraining training = Training(Results(i, 1, std::string(200, 'x').c_str()));
            training.uid = std::to_string(i);
            ASSERT_TRUE(store->AddTraining(anna, training));
        }
    }
    // The id is 2 to the power of 62, so trying every number up to it would never end. The
    // checkpoint moves the change from the write-ahead log into the main file, which is the part
    // read and damaged next.
    Exec(file, {"UPDATE trainings SET id = 4611686018427387904 WHERE uid = '299'",
                "PRAGMA wal_checkpoint(TRUNCATE)"});
    std::string damaged = kvrtest::ReadBytes(file);
    constexpr std::size_t kPage = 4096;
    damaged.replace(damaged.size() / 2 / kPage * kPage, kPage, std::string(kPage, '\x5a'));
    kvrtest::WriteBytes(file, damaged);

    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store) << lastNotice;
    const std::vector<TrainingRow> history = store->History(store->FindPatient("Anna").value());
    EXPECT_GT(history.size(), kTrainings * 9U / 10U);
    EXPECT_LT(history.size(), static_cast<std::size_t>(kTrainings));
    // Reaching this row means getting past both the damaged page and the huge gap in the ids, with
    // the id itself kept.
    EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const TrainingRow& row) {
        return row.id == 4611686018427387904LL;
    })) << "the row past the damage, at its far id";
    // The new database is built under this name and moved into place when it is done, so a
    // leftover would mean the last step did not happen.
    EXPECT_FALSE(fs::exists(dir / "kvr-host.sqlite.salvage")) << "the new database took its place";
}

// A damaged file an earlier program set aside but never salvaged (it hung
// over the file and was killed): the next start carries its rows into the
// database in use, beside what was stored since, and only once.
TEST_F(PatientStoreTest, AFileSetAsideButNeverSalvagedIsSalvagedAtTheNextStart) {
    {
        std::unique_ptr<PatientStore> store = Open();
        const long long jan = store->Patient("Jan").value();
        // Zofia exists in this file alone, Ewa in the old one alone and Jan in both, so the merge
        // has to add a patient, keep one and join one.
        ASSERT_TRUE(store->Patient("Zofia"));
        ASSERT_TRUE(store->AddTraining(jan, Training(Results(3, 0, ""))));
    }
    {
        std::string notice;
        std::unique_ptr<PatientStore> old =
            PatientStore::Open(dir / "kvr-host.sqlite.damaged-20261230-101010", notice);
        const long long ewa = old->Patient("Ewa").value();
        FinishedTraining training = Training(Results(6, 2, ""));
        training.uid = "from-before";
        ASSERT_TRUE(old->AddTraining(ewa, training));
        ASSERT_TRUE(old->AddTraining(old->Patient("Jan").value(), Training(Results(1, 0, ""))));
    }
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_NE(lastNotice.find("nie był jeszcze odzyskany"), std::string::npos) << lastNotice;
    EXPECT_EQ(store->PatientNames(), (std::vector<std::string>{"Ewa", "Jan", "Zofia"}));
    EXPECT_EQ(store->History(store->FindPatient("Ewa").value()).size(), 1U);
    // One training from each file: Jan is matched by name, though his id may differ between the
    // two.
    EXPECT_EQ(store->History(store->FindPatient("Jan").value()).size(), 2U) << "his, of both files";
    // Closes the store first, so that the next open is a true new start; it must remember that the
    // old file has been dealt with.
    store.reset();
    EXPECT_TRUE(Open());
    EXPECT_EQ(lastNotice, "") << "salvaged once";
}

// Rows a damaged or foreign file left without their patient or training
// are found at the start and shown under recovered patients.
TEST_F(PatientStoreTest, RowsWithoutTheirPatientOrTrainingShowAsRecovered) {
    {
        std::unique_ptr<PatientStore> store = Open();
        FinishedTraining training = Training(Results(2, 0, ""));
        training.answers.resize(2);
        ASSERT_TRUE(store->AddTraining(store->Patient("Anna").value(), training));
        ASSERT_TRUE(store->AddTraining(store->Patient("Borys").value(), training));
    }
    // With foreign keys enforced, SQLite would refuse these deletions or pass them on to the
    // dependent rows. Switched off for this connection, they leave Anna's training without a
    // patient and the answers of Borys without a training.
    Exec(file, {"PRAGMA foreign_keys=OFF", "DELETE FROM patients WHERE name = 'Anna'",
                "DELETE FROM trainings WHERE patient = (SELECT id FROM patients WHERE name = 'Borys')"});
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_NE(lastNotice.find("(odzyskany)"), std::string::npos) << lastNotice;
    std::vector<std::string> names = store->PatientNames();
    ASSERT_EQ(names.size(), 3U);
    // Borys remains as he was. The two others are made at the start: one for the answers that lost
    // their training, and one for the training that lost its patient, named after the old id. Anna
    // was the first patient stored, hence number 1.
    EXPECT_EQ(names[0], "Borys");
    EXPECT_EQ(names[1], "Odpowiedzi bez treningu (odzyskane)");
    EXPECT_EQ(names[2], "Pacjent nr 1 (odzyskany)");
    EXPECT_EQ(store->History(store->FindPatient(names[2]).value()).size(), 1U);
    EXPECT_EQ(store->Answers(store->FindPatient(names[1]).value()).size(), 2U);
}

// The database and the files SQLite makes beside it are its owner's only,
// whatever the umask; a read-only file's copy lives in the private folder
// and one a killed program left is removed at the next start.
TEST_F(PatientStoreTest, TheDatabaseAndItsCopiesAreTheOwnersOnly) {
    // Under this mask a new file would normally be readable by everyone, so the narrow rights
    // checked below must come from the store itself.
    const mode_t before = umask(022);
    std::unique_ptr<PatientStore> store = Open();
    ASSERT_TRUE(store->Patient("Anna"));
    // SQLite keeps the -wal and -shm files while a connection is open, so they are looked at
    // before the store is closed.
    for (const char* side : {"", "-wal", "-shm"}) {
        fs::path named = file;
        named += side;
        EXPECT_EQ(Mode(named), fs::perms::owner_read | fs::perms::owner_write) << named;
    }
    store.reset();
    const fs::path copies = dir / "copies";
    fs::create_directories(copies);
    kvrtest::WriteBytes(copies / "kvr-host-copy-left.sqlite", "a copy a kill left");
    kvrtest::WriteBytes(copies / "kvr-host-copy-in-use.sqlite", "a copy another program reads");
    const int inUse = open((copies / "kvr-host-copy-in-use.sqlite").c_str(), O_RDONLY);
    // A shared lock marks the copy as being read. flock works per opened file, so the store sees
    // it as held by someone else even though both are in this process.
    ASSERT_EQ(flock(inUse, LOCK_SH), 0);
    std::string notice;
    // The database can be written here and needs no copy; the open is made for the clearing up it
    // does in the folder passed to it.
    EXPECT_TRUE(PatientStore::Open(file, notice, copies));
    // Closing releases the lock, so it must not happen before the open has decided what to remove.
    close(inUse);
    // The mask belongs to the whole process, so it is put back for the tests that run after this
    // one.
    umask(before);
    EXPECT_FALSE(fs::exists(copies / "kvr-host-copy-left.sqlite"));
    EXPECT_TRUE(fs::exists(copies / "kvr-host-copy-in-use.sqlite"));
}

} // namespace
