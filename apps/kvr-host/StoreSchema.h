#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <functional>
#include <optional>
#include <string>

// The tables of kvr-host's database, in numbered upgrade steps, the same for
// SQLite and PostgreSQL. The number of the last step a database went through
// is its `PRAGMA user_version` (on PostgreSQL the one row of the table
// schema_version), so a database made by an older program is brought up to
// date in place, step by step, each step with its version in one transaction.
class StoreSchema {
public:
    // The schema this program writes.
    static constexpr int kVersion = 7;
    // The advisory lock of the schema's steps on a PostgreSQL server ("kvrSCHM").
    static constexpr long long kUpgradeLock = 0x6B76725343484D;

    // The database's schema version; nothing when it cannot be read.
    static std::optional<int> VersionOf(const QSqlDatabase& db, QSqlError& error);
    // Why a program refuses a database of a later `version` than kVersion
    // (Polish, naming both; it completes "the database is refused: …").
    static std::string NewerText(int version);
    // Told (Polish) when another workstation runs a step and this one waits.
    using Waiting = std::function<void(const std::string& message)>;
    // Runs every step the database still lacks. Each step is taken under the
    // write lock (PostgreSQL: an advisory lock, `waiting` told while another
    // holds it) with the version read again inside it, so that programs
    // started together on one database run each step once; a later version
    // than kVersion is left as it is. A version lower than
    // the tables show (as two such programs of an earlier release left it)
    // is set to what they show first. False with the database's error and
    // the failing step in `step` when a step fails (that step is rolled
    // back, the earlier ones stay).
    static bool Upgrade(QSqlDatabase& db, QSqlError& error, int& step, const Waiting& waiting = {});
};
