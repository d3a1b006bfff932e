#include "DatabaseConnection.h"
#include "PatientStore.h"
#include "PgTestServer.h"
#include "SampleAnswer.h"
#include "StoreSchema.h"
#include "TestSupport.h"
#include "Utf8.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

using kvrtest::PgTestServer;
using kvrtest::ScopedEnv;

// The schema's steps on the tests' PostgreSQL server, each test in a
// database of its own, made by the tests' role and dropped after it.
class OwnServerDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        const std::optional<PgTestServer> running = PgTestServer::Running(KVR_PG_SERVER_STATE_FILE, reason);
        ASSERT_TRUE(running.has_value()) << reason;
        server = *running;
        passfile.emplace("PGPASSFILE", server.passfile.string());
        static std::atomic<int> made{0};
        name = "kvr_schema_" + std::to_string(getpid()) + "_" + std::to_string(++made);
        admin = Connect(server.database);
        ASSERT_NE(admin, nullptr);
        // A database's name cannot be bound; this one is the test's own digits.
        ASSERT_TRUE(QSqlQuery(admin->Database()).exec(QString::fromStdString("CREATE DATABASE " + name)));
    }
    void TearDown() override {
        if (admin) {
            QSqlQuery(admin->Database()).exec(QString::fromStdString("DROP DATABASE IF EXISTS " + name));
        }
    }

    // The database on the server's socket.
    DatabaseUrl Url(const std::string& database) const {
        std::string text;
        for (const char c : server.socket.string()) {
            text += c == '/' ? std::string("%2F") : std::string(1, c);
        }
        text =
            "postgresql://" + server.user + "@" + text + ":" + std::to_string(server.port) + "/" + database;
        std::string error;
        const std::optional<DatabaseUrl> url = DatabaseUrl::Parse(text, error);
        EXPECT_TRUE(url.has_value()) << error;
        return url.value_or(DatabaseUrl::SqliteFile("unparsed"));
    }

    std::unique_ptr<DatabaseConnection> Connect(const std::string& database) const {
        std::string error;
        std::unique_ptr<DatabaseConnection> connection = DatabaseConnection::Open(Url(database), error);
        EXPECT_NE(connection, nullptr) << error;
        return connection;
    }

    static std::optional<int> Version(const DatabaseConnection& connection) {
        QSqlError error;
        return StoreSchema::VersionOf(connection.Database(), error);
    }

    // Every step the database lacks; the failing step and its error, empty when all ran.
    static std::string Upgrade(const DatabaseConnection& connection,
                               const StoreSchema::Waiting& waiting = {}) {
        QSqlDatabase db = connection.Database();
        QSqlError error;
        int step = 0;
        return StoreSchema::Upgrade(db, error, step, waiting)
                   ? std::string()
                   : "step " + std::to_string(step) + ": " + Utf8(error.text());
    }

    static QVariant One(const DatabaseConnection& connection, const QString& sql) {
        QSqlQuery query(connection.Database());
        EXPECT_TRUE(query.exec(sql) && query.next()) << Utf8(query.lastError().text()) << " " << Utf8(sql);
        return query.value(0);
    }

    PgTestServer server;
    std::optional<ScopedEnv> passfile;
    ScopedEnv noService{"PGSERVICEFILE", "/nonexistent/pg_service.conf"};
    std::string name;
    std::unique_ptr<DatabaseConnection> admin;
};

// A new database gets every step once, with SQLite's sizes: 64-bit ids made
// by the server, 64-bit floats, bytes, and its own id.
TEST_F(OwnServerDatabase, ANewDatabaseGetsEveryStepWithSqlitesSizes) {
    const std::unique_ptr<DatabaseConnection> db = Connect(name);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(Version(*db), 0) << "nothing made yet";
    ASSERT_EQ(Upgrade(*db), "");
    EXPECT_EQ(Version(*db), StoreSchema::kVersion);
    ASSERT_EQ(Upgrade(*db), "") << "a second time: nothing left to run";
    EXPECT_EQ(One(*db, "SELECT count(*) FROM schema_version").toLongLong(), 1) << "one row, as it was";

    QSqlQuery query(db->Database());
    query.prepare("INSERT INTO patients (name) VALUES (?) RETURNING id");
    query.addBindValue("Ewa");
    ASSERT_TRUE(query.exec() && query.next()) << Utf8(query.lastError().text());
    const qlonglong ewa = query.value(0).toLongLong();
    query.prepare("INSERT INTO trainings (patient, date, timeStamp, exerParam1) VALUES (?, ?, ?, ?)");
    for (const QVariant& value : {QVariant(ewa), QVariant("2027-01-04 10:00:00"), QVariant(46391.123456789),
                                  QVariant(qlonglong(1) << 40)}) {
        query.addBindValue(value);
    }
    ASSERT_TRUE(query.exec()) << Utf8(query.lastError().text());
    EXPECT_DOUBLE_EQ(One(*db, "SELECT timeStamp FROM trainings").toDouble(), 46391.123456789);
    EXPECT_EQ(One(*db, "SELECT exerParam1 FROM trainings").toLongLong(), qlonglong(1) << 40);
    const QByteArray bytes("\0\xff\x01", 3);
    query.prepare("INSERT INTO thumbnails (name, image) VALUES (?, ?)");
    query.addBindValue("kot");
    query.addBindValue(bytes);
    ASSERT_TRUE(query.exec()) << Utf8(query.lastError().text());
    EXPECT_EQ(One(*db, "SELECT image FROM thumbnails").toByteArray(), bytes);
    const QString identity = One(*db, "SELECT id FROM identity WHERE own = 1").toString();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(identity).hasMatch()) << Utf8(identity);
    EXPECT_EQ(One(*db,
                  "SELECT count(*) FROM information_schema.columns WHERE table_name = 'answer_counts' AND "
                  "column_name = 'right'")
                  .toLongLong(),
              1);
}

// While another workstation holds the schema's lock, the upgrade waits and
// says so; it then finds the steps done or does them, once.
TEST_F(OwnServerDatabase, AnUpgradeWaitsForTheOtherWorkstationAndSaysSo) {
    const std::unique_ptr<DatabaseConnection> holder = Connect(name);
    ASSERT_NE(holder, nullptr);
    QSqlQuery hold(holder->Database());
    ASSERT_TRUE(hold.exec("BEGIN"));
    hold.prepare("SELECT pg_advisory_xact_lock(?)");
    hold.addBindValue(StoreSchema::kUpgradeLock);
    ASSERT_TRUE(hold.exec()) << Utf8(hold.lastError().text());

    std::atomic<bool> waitingTold{false};
    std::atomic<bool> upgraded{false};
    std::string told;
    std::thread other([&] {
        const std::unique_ptr<DatabaseConnection> db = Connect(name);
        if (!db) {
            waitingTold = true;
            return;
        }
        upgraded = Upgrade(*db, [&](const std::string& message) {
                       told = message;
                       waitingTold = true;
                   }).empty();
    });
    for (int tries = 0; tries < 500 && !waitingTold; ++tries) {
        QThread::msleep(10);
    }
    EXPECT_TRUE(waitingTold);
    EXPECT_FALSE(upgraded) << "nothing ran while the lock was held";
    EXPECT_TRUE(hold.exec("COMMIT"));
    other.join();
    EXPECT_TRUE(upgraded);
    EXPECT_NE(told.find("Inna stacja robocza uaktualnia"), std::string::npos) << told;
    EXPECT_EQ(Version(*holder), StoreSchema::kVersion);
}

// A database of a later program is refused naming both versions, and the
// upgrade leaves it as it is.
TEST_F(OwnServerDatabase, ALaterSchemaIsLeftAsItIs) {
    const std::unique_ptr<DatabaseConnection> db = Connect(name);
    ASSERT_NE(db, nullptr);
    QSqlQuery query(db->Database());
    ASSERT_TRUE(query.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
    query.prepare("INSERT INTO schema_version (version) VALUES (?)");
    query.addBindValue(StoreSchema::kVersion + 1);
    ASSERT_TRUE(query.exec());
    ASSERT_EQ(Version(*db), StoreSchema::kVersion + 1);
    const std::string refused = StoreSchema::NewerText(StoreSchema::kVersion + 1);
    EXPECT_NE(refused.find("wersję " + std::to_string(StoreSchema::kVersion + 1)), std::string::npos);
    EXPECT_NE(refused.find("do " + std::to_string(StoreSchema::kVersion)), std::string::npos);

    ASSERT_EQ(Upgrade(*db), "");
    EXPECT_EQ(Version(*db), StoreSchema::kVersion + 1);
    std::string notice;
    EXPECT_EQ(PatientStore::Open(Url(name), notice), nullptr);
    EXPECT_NE(notice.find("pochodzi z nowszej wersji programu (" + refused + ")"), std::string::npos)
        << notice;
    EXPECT_TRUE(One(*db, "SELECT to_regclass('patients') IS NULL").toBool()) << "no table made";
}

// The store's own tests, one table over both engines: an SQLite file and a
// database of its own on the tests' server.
enum class Engine { Sqlite, Postgresql };

void PrintTo(Engine engine, std::ostream* out) {
    *out << (engine == Engine::Sqlite ? "SQLite" : "PostgreSQL");
}

class StoreOnBothEngines : public OwnServerDatabase, public ::testing::WithParamInterface<Engine> {
protected:
    std::unique_ptr<PatientStore> OpenStore() {
        std::string notice;
        std::unique_ptr<PatientStore> store = PatientStore::Open(
            GetParam() == Engine::Sqlite ? DatabaseUrl::SqliteFile(file.path() / "kvr-host.sqlite")
                                         : Url(name),
            notice);
        EXPECT_NE(store, nullptr) << notice;
        return store;
    }

    kvrtest::TempDir file;
};

using kvrtest::Answer;

TEST_P(StoreOnBothEngines, PatientsAndTheirSettingsWithTheirVersion) {
    std::unique_ptr<PatientStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Identity().size(), 32U) << "results kept outside it find it";
    const std::optional<long long> ewa = store->Patient("Ewa Łęcka");
    ASSERT_TRUE(ewa.has_value()) << store->LastError();
    EXPECT_EQ(store->Patient("Ewa Łęcka"), ewa) << "the same patient, not a second one";
    EXPECT_EQ(store->FindPatient("Ewa Łęcka"), ewa);
    EXPECT_FALSE(store->FindPatient("Adam").has_value());
    EXPECT_EQ(store->SettingsVersion(*ewa), 0);
    EXPECT_EQ(store->SaveSettings(*ewa, {{"EPoziom", "5"}, {"CkMysz", "1"}}), 1);
    EXPECT_EQ(store->SaveSettings(*ewa, {{"EPoziom", "6"}}), 2) << "a setting written again";
    const SettingPairs settings = store->Settings(*ewa);
    EXPECT_EQ(settings.size(), 2U);
    EXPECT_NE(
        std::find(settings.begin(), settings.end(), std::make_pair(std::string("EPoziom"), std::string("6"))),
        settings.end());

    store.reset();
    store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->FindPatient("Ewa Łęcka"), ewa) << "kept";
    EXPECT_EQ(store->SettingsVersion(*ewa), 2);
}

TEST_P(StoreOnBothEngines, ATrainingAndItsAnswersAreKeptOnceByTheirId) {
    const std::unique_ptr<PatientStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    const long long ewa = store->Patient("Ewa").value();
    FinishedTraining training;
    training.results.correct = 1;
    training.results.incorrect = 1;
    training.results.total = 2;
    training.startedAt = "2027-01-04 10:00:00";
    training.uid = "trening-1";
    training.settings = {{"EPoziom", "7"}};
    training.answers = {Answer("kot", AnswerOutcome::Right, 900), Answer("dom", AnswerOutcome::Wrong, 1500)};
    const std::optional<StoredTraining> stored = store->AddTraining(ewa, training);
    ASSERT_TRUE(stored.has_value()) << store->LastError();
    EXPECT_TRUE(stored->added);
    EXPECT_EQ(stored->settingsVersion, 1) << "its settings saved with it";
    const std::optional<StoredTraining> again = store->AddTraining(ewa, training);
    ASSERT_TRUE(again.has_value()) << store->LastError();
    EXPECT_FALSE(again->added) << "imported twice, kept once";

    const std::vector<TrainingRow> history = store->History(ewa);
    ASSERT_EQ(history.size(), 1U) << store->LastError();
    EXPECT_EQ(history[0].date, "2027-01-04 10:00:00");
    EXPECT_EQ(history[0].total, 2);
    const std::vector<StoredAnswer> answers = store->Answers(ewa);
    ASSERT_EQ(answers.size(), 2U) << store->LastError();
    EXPECT_EQ(answers[0].answer.item, "kot");
    EXPECT_EQ(answers[1].answer.outcome, AnswerOutcome::Wrong);
    EXPECT_EQ(answers[1].answer.responseMs, 1500);
    EXPECT_EQ(answers[0].training, history[0].id);
}

// Two workstations on one patient: a training that started on settings the
// other one has since saved anew is told so and takes only its level.
TEST_P(StoreOnBothEngines, SettingsSavedElsewhereMeanwhileAreToldAndKept) {
    const std::unique_ptr<PatientStore> here = OpenStore();
    const std::unique_ptr<PatientStore> there = OpenStore();
    ASSERT_TRUE(here && there);
    const long long ewa = here->Patient("Ewa").value();
    ASSERT_EQ(here->SaveSettings(ewa, {{"EPoziom", "5"}, {"CkMysz", "0"}}), 1);
    ASSERT_EQ(there->SaveSettings(ewa, {{"CkMysz", "1"}}), 2) << there->LastError();
    FinishedTraining training;
    training.startedAt = "2027-01-04 11:00:00";
    training.uid = "trening-tutaj";
    training.basedOnVersion = 1;
    training.settings = {{"EPoziom", "6"}, {"CkMysz", "0"}};
    training.level = {{"EPoziom", "6"}};
    const std::optional<StoredTraining> stored = here->AddTraining(ewa, training);
    ASSERT_TRUE(stored.has_value()) << here->LastError();
    EXPECT_TRUE(stored->added);
    EXPECT_TRUE(stored->savedNewer);
    EXPECT_EQ(stored->settingsVersion, 3);
    SettingPairs settings = there->Settings(ewa);
    std::sort(settings.begin(), settings.end());
    EXPECT_EQ(settings, (SettingPairs{{"CkMysz", "1"}, {"EPoziom", "6"}})) << "the other's change kept";
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreOnBothEngines, ::testing::Values(Engine::Sqlite, Engine::Postgresql),
                         [](const ::testing::TestParamInfo<Engine>& engine) {
                             return std::string(engine.param == Engine::Sqlite ? "Sqlite" : "Postgresql");
                         });

} // namespace
