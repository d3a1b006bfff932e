#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where kvr-host keeps its patients, as a user names it: an SQLite file,
// `sqlite:PATH`, or a PostgreSQL database,
// `postgresql://[user@]host[:port]/dbname[?sslmode=MODE]` or
// `postgresql:///[dbname]?service=NAME` (an entry of pg_service.conf). The
// parts are percent-decoded; a host that begins with "/" is the folder of
// the server's Unix socket, an empty one libpq's default (or the service's).
// A password is never part of it: libpq takes it from its password file or
// service file, so that it appears on no command line and in no setting.
// The parts only ever reach the database as connection parameters, never
// as SQL.
class DatabaseUrl {
public:
    enum class Kind { Sqlite, Postgresql };

    // The URL; nothing with the reason (Polish, naming what to write
    // instead) in `error`. The reason never repeats a password it met.
    static std::optional<DatabaseUrl> Parse(const std::string& text, std::string& error);
    // The SQLite file (the program's own by default).
    static DatabaseUrl SqliteFile(const std::filesystem::path& file);

    Kind kind() const { return kind_; }
    // SQLite: the file.
    const std::filesystem::path& file() const { return file_; }
    // PostgreSQL: each part as given; empty where the URL left it out.
    const std::string& user() const { return user_; }
    const std::string& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    const std::string& database() const { return database_; }
    const std::string& sslmode() const { return sslmode_; }
    const std::string& service() const { return service_; }

    // The URL as the program shows it (UTF-8): the parts that were given,
    // the socket folder and odd characters percent-encoded.
    std::string Text() const;

    friend bool operator==(const DatabaseUrl&, const DatabaseUrl&) = default;

private:
    DatabaseUrl() = default;
    Kind kind_ = Kind::Sqlite;
    std::filesystem::path file_;
    std::string user_;
    std::string host_;
    std::optional<int> port_;
    std::string database_;
    std::string sslmode_;
    std::string service_;
};
