#include "DatabaseConnection.h"
#include "PqLibrary.h"

#include "PolishQuotes.h"
#include "Utf8.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <utility>
#include <vector>

namespace {

QString NewConnectionName() {
    static std::atomic<int> counter{0};
    return QString("kvr-database-%1").arg(++counter);
}

// libpq's connection parameters for the URL, keyword and value, the parts
// left out of the URL left to libpq (its environment, the service). A short
// wait for a server that does not answer, so that the program never hangs
// over one; the program's name for the server's list of sessions.
using Parameters = std::vector<std::pair<std::string, std::string>>;

Parameters ConnectParameters(const DatabaseUrl& url) {
    Parameters parameters;
    const auto add = [&](const char* keyword, const std::string& value) {
        if (!value.empty()) {
            parameters.emplace_back(keyword, value);
        }
    };
    add("host", url.host());
    add("port", url.port() ? std::to_string(*url.port()) : "");
    add("dbname", url.database());
    add("user", url.user());
    add("sslmode", url.sslmode());
    add("service", url.service());
    add("connect_timeout", "10");
    add("application_name", "kvr-host");
    return parameters;
}

// Qt's driver takes the host, port, database and user as its own settings
// (which it quotes for libpq) and the rest as options, which it hands on as
// they are: those are only values DatabaseUrl allows (a mode, a service's
// name made of letters, digits, ".", "-" and "_") and constants.
void Configure(QSqlDatabase& db, const Parameters& parameters) {
    QStringList options;
    for (const auto& [keyword, value] : parameters) {
        const QString text = Utf8(value);
        if (keyword == "host") {
            db.setHostName(text);
        } else if (keyword == "port") {
            db.setPort(text.toInt());
        } else if (keyword == "dbname") {
            db.setDatabaseName(text);
        } else if (keyword == "user") {
            db.setUserName(text);
        } else {
            options << QString::fromStdString(keyword) + "=" + text;
        }
    }
    db.setConnectOptions(options.join(';'));
}

// Whether libpq, connecting with the same parameters, finds that the server
// wants a password it has none for (Qt's driver keeps no trace of the failed
// connection to ask). A server that answers, answers at once: a short wait,
// so that one that does not answer keeps the therapist waiting little longer.
bool NeedsPassword(const Parameters& parameters) {
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : parameters) {
        keywords.push_back(keyword.c_str());
        values.push_back(keyword == "connect_timeout" ? "2" : value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    const PqLibrary* pq = LoadPqLibrary();
    if (pq == nullptr) {
        return false;
    }
    PGconn* probe = pq->connectdbParams(keywords.data(), values.data(), 0);
    const bool needs = pq->status(probe) == CONNECTION_BAD && pq->connectionNeedsPassword(probe) != 0;
    pq->finish(probe);
    return needs;
}

// libpq's words, its lines joined.
std::string OwnWords(const QSqlError& error) {
    QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return Utf8(text.trimmed().replace('\n', "; "));
}

// libpq's connection under Qt's driver (which names its type by the
// structure's tag, pg_conn).
PGconn* Handle(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    return handle.isValid() &&
                   (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0)
               ? *static_cast<PGconn* const*>(handle.constData())
               : nullptr;
}

std::string CannotConnect(const DatabaseUrl& url) {
    return "Nie można połączyć się z bazą danych " + Quoted(url.Text()) + ": ";
}

// A missing database file is made readable by its owner only (SQLite would
// make it as the umask says): it holds health data.
void CreatePrivate(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
    }
}

} // namespace

DatabaseConnection::DatabaseConnection(DatabaseUrl url, QString name)
    : url_(std::move(url)), name_(std::move(name)) {}

DatabaseConnection::~DatabaseConnection() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase DatabaseConnection::Database() const {
    return QSqlDatabase::database(name_, false);
}

std::unique_ptr<DatabaseConnection> DatabaseConnection::Open(const DatabaseUrl& url, std::string& error,
                                                             Failure* failure, const std::string& password) {
    const bool sqlite = url.kind() == DatabaseUrl::Kind::Sqlite;
    const QString driver = sqlite ? "QSQLITE" : "QPSQL";
    Failure failed = Failure::NoDriver;
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        error = CannotConnect(url) + "brak sterownika Qt " + Utf8(driver) + " (zainstaluj pakiet " +
                (sqlite ? "libqt6sql6-sqlite" : "libqt6sql6-psql") + ").";
    } else {
        std::unique_ptr<DatabaseConnection> connection(new DatabaseConnection(url, NewConnectionName()));
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connection->name_);
        if (sqlite) {
            CreatePrivate(url.file());
            db.setDatabaseName(QString::fromStdString(url.file().string()));
        } else {
            Configure(db, ConnectParameters(url));
            db.setPassword(Utf8(password));
        }
        if (connection->Connect(error, failed)) {
            return connection;
        }
    }
    if (failure != nullptr) {
        *failure = failed;
    }
    return nullptr;
}

bool DatabaseConnection::Connect(std::string& error, Failure& failure) {
    QSqlDatabase db = Database();
    if (db.open()) {
        return true;
    }
    const std::string words = OwnWords(db.lastError());
    const bool sqlite = url_.kind() == DatabaseUrl::Kind::Sqlite;
    // A password typed and refused is the server's refusal, not a want of one.
    if (!sqlite && db.password().isEmpty() && NeedsPassword(ConnectParameters(url_))) {
        failure = Failure::NeedsPassword;
        error = CannotConnect(url_) + "serwer wymaga hasła, a nie ma go w pliku haseł (" + words +
                "). Zapisz hasło w pliku ~/.pgpass (albo w pliku wskazanym zmienną PGPASSFILE) lub w pliku "
                "usług, czytelnym tylko dla właściciela (chmod 600).";
    } else {
        failure = Failure::Refused;
        error = CannotConnect(url_) +
                (sqlite ? "baza danych odmówiła" : "serwer odmówił połączenia albo jest nieosiągalny") +
                " (" + words + ").";
    }
    return false;
}

bool DatabaseConnection::Lost(const QSqlError& error) const {
    const QString code = error.nativeErrorCode();
    return url_.kind() == DatabaseUrl::Kind::Postgresql &&
           (!Database().isOpen() || code.startsWith("08") || code == "57P01" || code == "57P02" ||
            code == "57P03");
}

bool DatabaseConnection::Reconnect(std::string& error) {
    Database().close();
    Failure failure = Failure::Refused;
    return Connect(error, failure);
}

DatabaseConnection::Status DatabaseConnection::Describe() const {
    Status status;
    if (url_.kind() == DatabaseUrl::Kind::Sqlite) {
        status.database = url_.file().string();
        return status;
    }
    const QSqlDatabase db = Database();
    // The server libpq reached (a service names it only in its file).
    const PGconn* handle = Handle(db);
    const PqLibrary* pq = handle != nullptr ? LoadPqLibrary() : nullptr;
    const char* host = pq != nullptr ? pq->host(handle) : nullptr;
    const char* port = pq != nullptr ? pq->port(handle) : nullptr;
    status.server = host != nullptr ? host : url_.host();
    if (!status.server.starts_with('/')) {
        status.server += ":" + std::string(port != nullptr ? port : "");
    }
    QSqlQuery query(db);
    if (query.exec("SELECT current_database(), current_user, "
                   "coalesce((SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()), false), "
                   "coalesce((SELECT version FROM pg_stat_ssl WHERE pid = pg_backend_pid()), '')") &&
        query.next()) {
        status.database = Utf8(query.value(0).toString());
        status.role = Utf8(query.value(1).toString());
        status.encrypted = query.value(2).toBool();
        status.protocol = Utf8(query.value(3).toString());
    }
    return status;
}

std::string DatabaseConnection::StatusLine(const Status& status) {
    if (status.server.empty()) {
        return "Baza danych: plik " + Quoted(status.database);
    }
    const std::string where = status.server.starts_with('/')
                                  ? "na tym komputerze (gniazdo w folderze " + Quoted(status.server) + ")"
                                  : "na serwerze " + status.server;
    return "Baza danych: " + status.database + " " + where + ", jako " + status.role +
           (status.encrypted
                ? ", połączenie szyfrowane" + (status.protocol.empty() ? "" : " (" + status.protocol + ")")
                : ", połączenie nieszyfrowane");
}
