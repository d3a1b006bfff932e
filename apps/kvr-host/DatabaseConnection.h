#pragma once

#include "DatabaseUrl.h"

#include <QSqlDatabase>
#include <QString>

class QSqlError;

#include <memory>
#include <string>

// One open Qt SQL connection to the database a DatabaseUrl names: an SQLite
// file (QSQLITE) or a PostgreSQL server (QPSQL, libpq underneath). The
// password comes only from libpq's own places (the password file, ~/.pgpass
// or PGPASSFILE, or the service file); sslmode and the service go to libpq
// as they are, so that verify-full checks the server's certificate against
// the authority libpq is given (~/.postgresql/root.crt, PGSSLROOTCERT or the
// service's sslrootcert).
class DatabaseConnection {
public:
    // Why a connection could not be made.
    enum class Failure {
        NoDriver,      // Qt's driver for the database is not installed
        NeedsPassword, // the server asks for a password and libpq has none
        Refused,       // any other refusal: the server's or libpq's words tell
    };

    // What the window's status line says of the connection.
    struct Status {
        std::string server;   // "host:port", the socket's folder, or empty for a file
        std::string database; // the database's name, or the file
        std::string role;     // who the database takes the writer for (empty for a file)
        bool encrypted = false;
        std::string protocol; // e.g. "TLSv1.3" when encrypted
    };

    // Opens the connection; nothing, with `failure` and the reason (Polish,
    // the database's own words in parentheses) in `error`, when it cannot.
    // `password` is one the therapist typed after a NeedsPassword (empty:
    // libpq's own places): it stays in this connection's memory only, for
    // Reconnect, and is never part of a message.
    static std::unique_ptr<DatabaseConnection> Open(const DatabaseUrl& url, std::string& error,
                                                    Failure* failure = nullptr,
                                                    const std::string& password = {});
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    const DatabaseUrl& Url() const { return url_; }
    // The Qt connection, for queries.
    QSqlDatabase Database() const;
    // True when `error` (of a statement on this connection) says that the
    // server is gone: stopped, out of reach, or this session ended by it.
    // Whether a COMMIT the server was sent took effect is then unknown, so the
    // writes are such that doing them again is harmless (a training by its
    // uid). Reconnect may bring the server back.
    bool Lost(const QSqlError& error) const;
    // Connects again after the connection was lost; false with the reason
    // (Polish) in `error` while the server is still away.
    bool Reconnect(std::string& error);
    // Asked of the server (PostgreSQL: its view of this very session).
    Status Describe() const;
    // The status line's text (Polish), e.g. "Baza danych: kvr na serwerze
    // db.klinika:5432, połączenie szyfrowane (TLSv1.3)".
    static std::string StatusLine(const Status& status);

private:
    DatabaseConnection(DatabaseUrl url, QString name);
    // Opens the configured connection, saying why not.
    bool Connect(std::string& error, Failure& failure);
    DatabaseUrl url_;
    QString name_;
};
