#include "DatabaseConnection.h"
#include "PgTestServer.h"
#include "TestSupport.h"
#include "Utf8.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

using kvrtest::PgTestServer;
using kvrtest::ScopedEnv;
using kvrtest::TempDir;

DatabaseUrl Url(const std::string& text) {
    std::string error;
    const std::optional<DatabaseUrl> url = DatabaseUrl::Parse(text, error);
    EXPECT_TRUE(url.has_value()) << error;
    return url.value_or(DatabaseUrl::SqliteFile("unparsed"));
}

// The test server of this run, with libpq's environment set for one test:
// the password file and the authority as given, nothing else from the
// machine (no PGHOST, no ~/.pgpass, no service file) in the way.
class DatabaseConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        std::optional<PgTestServer> running = PgTestServer::Running(KVR_PG_SERVER_STATE_FILE, reason);
        ASSERT_TRUE(running.has_value()) << reason;
        server = *running;
    }

    std::string Socket() const {
        return "postgresql://" + server.user + "@" + Encoded(server.socket.string()) + ":" +
               std::to_string(server.port) + "/" + server.database;
    }
    std::string Tcp(const std::string& host, const std::string& sslmode = "verify-full") const {
        return "postgresql://" + server.user + "@" + host + ":" + std::to_string(server.port) + "/" +
               server.database + "?sslmode=" + sslmode;
    }
    // A password file whose password the server does not take.
    std::filesystem::path WrongPasswordFile() const {
        const std::filesystem::path file = home / "wrong.pgpass";
        std::ofstream(file) << "*:*:*:" << server.user << ":" << kWrongPassword << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        return file;
    }
    static constexpr const char* kWrongPassword = "Niepoprawne-Haslo-42";

    static std::string Encoded(const std::string& folder) {
        std::string out;
        for (const char c : folder) {
            out += c == '/' ? std::string("%2F") : std::string(1, c);
        }
        return out;
    }

    PgTestServer server;
    TempDir home;
    ScopedEnv noHost{"PGHOST", std::nullopt};
    ScopedEnv noPort{"PGPORT", std::nullopt};
    ScopedEnv noUser{"PGUSER", std::nullopt};
    ScopedEnv noPassword{"PGPASSWORD", std::nullopt};
    ScopedEnv noSslMode{"PGSSLMODE", std::nullopt};
    ScopedEnv noServiceFile{"PGSERVICEFILE", (home / "no-service-file").string()};
    ScopedEnv ownHome{"HOME", home.path().string()};
    std::optional<ScopedEnv> passfile;
    std::optional<ScopedEnv> rootCert;
};

TEST_F(DatabaseConnectionTest, ThroughTheSocketWithThePasswordFile) {
    passfile.emplace("PGPASSFILE", server.passfile.string());
    std::string error;
    const std::unique_ptr<DatabaseConnection> connection = DatabaseConnection::Open(Url(Socket()), error);
    ASSERT_NE(connection, nullptr) << error;
    QSqlQuery query(connection->Database());
    ASSERT_TRUE(query.exec("SELECT 6 * 7") && query.next());
    EXPECT_EQ(query.value(0).toInt(), 42);

    const DatabaseConnection::Status status = connection->Describe();
    EXPECT_EQ(status.server, server.socket.string());
    EXPECT_EQ(status.database, server.database);
    EXPECT_EQ(status.role, server.user);
    EXPECT_FALSE(status.encrypted) << "no TLS on a Unix socket";
    EXPECT_EQ(DatabaseConnection::StatusLine(status),
              "Baza danych: kvr_test na tym komputerze (gniazdo w folderze „" + server.socket.string() +
                  "”), jako kvr_test, połączenie nieszyfrowane");
}

// verify-full checks the certificate against the authority libpq is given
// (here PGSSLROOTCERT) and the name of the host against the certificate,
// which is for "localhost" and no address.
TEST_F(DatabaseConnectionTest, OverTcpVerifyFullChecksTheAuthorityAndTheName) {
    passfile.emplace("PGPASSFILE", server.passfile.string());
    rootCert.emplace("PGSSLROOTCERT", server.ca.string());
    std::string error;
    const std::unique_ptr<DatabaseConnection> connection =
        DatabaseConnection::Open(Url(Tcp(server.host)), error);
    ASSERT_NE(connection, nullptr) << error;
    const DatabaseConnection::Status status = connection->Describe();
    EXPECT_EQ(status.server, server.host + ":" + std::to_string(server.port));
    EXPECT_TRUE(status.encrypted);
    EXPECT_TRUE(status.protocol.starts_with("TLSv1.")) << status.protocol;
    EXPECT_EQ(DatabaseConnection::StatusLine(status),
              "Baza danych: kvr_test na serwerze localhost:" + std::to_string(server.port) +
                  ", jako kvr_test, połączenie szyfrowane (" + status.protocol + ")");
}

TEST_F(DatabaseConnectionTest, ConnectionsThatMustNotBeMadeAreRefusedSayingWhy) {
    const struct {
        const char* name;
        std::string url;
        std::filesystem::path passfile;
        std::filesystem::path rootCert;
        DatabaseConnection::Failure failure;
        const char* reason;
    } cases[] = {
        {"AnotherAuthority", Tcp(server.host), server.passfile, server.otherCa,
         DatabaseConnection::Failure::Refused, "certificate verify failed"},
        {"CertificateForAnotherName", Tcp("127.0.0.1"), server.passfile, server.ca,
         DatabaseConnection::Failure::Refused, "does not match host name"},
        {"NoAuthorityAtAll", Tcp(server.host), server.passfile, home / "none.crt",
         DatabaseConnection::Failure::Refused, "root certificate file"},
        {"NoPasswordFile",
         Socket(),
         home / "no.pgpass",
         {},
         DatabaseConnection::Failure::NeedsPassword,
         "serwer wymaga hasła, a nie ma go w pliku haseł"},
        {"NoPasswordFileOverTls", Tcp(server.host), home / "no.pgpass", server.ca,
         DatabaseConnection::Failure::NeedsPassword, "Zapisz hasło w pliku ~/.pgpass"},
        {"WrongPassword", Tcp(server.host), WrongPasswordFile(), server.ca,
         DatabaseConnection::Failure::Refused, "password authentication failed for user \"kvr_test\""},
        {"NoSuchDatabase",
         "postgresql://kvr_test@localhost:" + std::to_string(server.port) + "/brak?sslmode=verify-full",
         server.passfile, server.ca, DatabaseConnection::Failure::Refused, "\"brak\" does not exist"},
        {"NothingListening",
         "postgresql://kvr_test@" + Encoded((home / "nothing").string()) + "/kvr_test",
         server.passfile,
         {},
         DatabaseConnection::Failure::Refused,
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        passfile.emplace("PGPASSFILE", c.passfile.string());
        rootCert.emplace("PGSSLROOTCERT", c.rootCert.string());
        std::string error;
        DatabaseConnection::Failure failure = DatabaseConnection::Failure::NoDriver;
        EXPECT_EQ(DatabaseConnection::Open(Url(c.url), error, &failure), nullptr) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name << ": " << error;
        EXPECT_TRUE(error.starts_with("Nie można połączyć się z bazą danych „" + c.url + "”: ")) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find(kWrongPassword), std::string::npos) << c.name << ": " << error;
    }
}

// The password the window asks for when libpq has none: taken, and a wrong
// one refused in the server's words, never repeated.
TEST_F(DatabaseConnectionTest, APasswordTypedInIsUsedAndNeverRepeated) {
    passfile.emplace("PGPASSFILE", (home / "no.pgpass").string());
    rootCert.emplace("PGSSLROOTCERT", server.ca.string());
    std::string line;
    std::getline(std::ifstream(server.passfile), line);
    const std::string password = line.substr(line.rfind(':') + 1);
    std::string error;
    DatabaseConnection::Failure failure = DatabaseConnection::Failure::NoDriver;
    EXPECT_EQ(DatabaseConnection::Open(Url(Tcp(server.host)), error, &failure), nullptr);
    EXPECT_EQ(failure, DatabaseConnection::Failure::NeedsPassword) << error;

    EXPECT_EQ(DatabaseConnection::Open(Url(Tcp(server.host)), error, &failure, kWrongPassword), nullptr);
    EXPECT_EQ(failure, DatabaseConnection::Failure::Refused) << error;
    EXPECT_NE(error.find("password authentication failed"), std::string::npos) << error;
    EXPECT_EQ(error.find(kWrongPassword), std::string::npos) << error;

    const std::unique_ptr<DatabaseConnection> connection =
        DatabaseConnection::Open(Url(Tcp(server.host)), error, &failure, password);
    ASSERT_NE(connection, nullptr) << error;
    EXPECT_TRUE(connection->Describe().encrypted);
    ASSERT_TRUE(connection->Reconnect(error)) << "the password kept for it: " << error;
}

// The session ended by the server (as when it stops or restarts): told
// apart from a statement's own error, and the connection made again.
TEST_F(DatabaseConnectionTest, ALostConnectionIsToldAndMadeAgain) {
    passfile.emplace("PGPASSFILE", server.passfile.string());
    std::string error;
    const std::unique_ptr<DatabaseConnection> connection = DatabaseConnection::Open(Url(Socket()), error);
    const std::unique_ptr<DatabaseConnection> other = DatabaseConnection::Open(Url(Socket()), error);
    ASSERT_TRUE(connection && other) << error;
    QSqlQuery query(connection->Database());
    EXPECT_FALSE(query.exec("SELECT * FROM no_such_table"));
    EXPECT_FALSE(connection->Lost(query.lastError())) << "a statement's own error";
    ASSERT_TRUE(query.exec("SELECT pg_backend_pid()") && query.next());
    const int pid = query.value(0).toInt();

    QSqlQuery end(other->Database());
    end.prepare("SELECT pg_terminate_backend(?)");
    end.addBindValue(pid);
    ASSERT_TRUE(end.exec());
    QSqlQuery after(connection->Database());
    for (int tries = 0; tries < 100 && after.exec("SELECT 1"); ++tries) {
        QThread::msleep(10); // the session ends a moment after it was told to
    }
    EXPECT_TRUE(connection->Lost(after.lastError())) << Utf8(after.lastError().text());

    ASSERT_TRUE(connection->Reconnect(error)) << error;
    QSqlQuery again(connection->Database());
    ASSERT_TRUE(again.exec("SELECT pg_backend_pid()") && again.next());
    EXPECT_NE(again.value(0).toInt(), pid) << "a session of its own";
}

// A service of pg_service.conf names the server, the database and the
// authority; the URL only names the service.
TEST_F(DatabaseConnectionTest, AServiceOfTheServiceFileIsPassedThrough) {
    passfile.emplace("PGPASSFILE", server.passfile.string());
    const std::filesystem::path services = home / "pg_service.conf";
    std::ofstream(services) << "[gabinet]\nhost=" << server.host << "\nport=" << server.port
                            << "\ndbname=" << server.database << "\nuser=" << server.user
                            << "\nsslmode=verify-full\nsslrootcert=" << server.ca.string() << "\n";
    ScopedEnv serviceFile("PGSERVICEFILE", services.string());
    std::string error;
    const std::unique_ptr<DatabaseConnection> connection =
        DatabaseConnection::Open(Url("postgresql:///?service=gabinet"), error);
    ASSERT_NE(connection, nullptr) << error;
    const DatabaseConnection::Status status = connection->Describe();
    EXPECT_EQ(status.database, server.database);
    EXPECT_TRUE(status.encrypted);
}

// The file is made readable by its owner only, whatever the umask.
TEST_F(DatabaseConnectionTest, AnSqliteFileIsMadePrivateAndTold) {
    const std::filesystem::path file = home / "kvr-host.sqlite";
    const mode_t umaskBefore = umask(022);
    std::string error;
    std::unique_ptr<DatabaseConnection> connection =
        DatabaseConnection::Open(DatabaseUrl::SqliteFile(file), error);
    umask(umaskBefore);
    ASSERT_NE(connection, nullptr) << error;
    QSqlQuery query(connection->Database());
    EXPECT_TRUE(query.exec("CREATE TABLE t (x INTEGER)"));
    struct stat st = {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    const DatabaseConnection::Status status = connection->Describe();
    EXPECT_FALSE(status.encrypted);
    EXPECT_EQ(DatabaseConnection::StatusLine(status), "Baza danych: plik „" + file.string() + "”");
}

} // namespace
