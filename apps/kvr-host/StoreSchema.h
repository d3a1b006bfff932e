#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <optional>

// The tables of kvr-host's database, in numbered upgrade steps. The number
// of the last step a database went through is its `PRAGMA user_version`, so a
// file made by an older program is brought up to date in place, step by
// step, each step with its version in one transaction.
class StoreSchema {
public:
    // The schema this program writes.
    static constexpr int kVersion = 7;

    // The database's schema version; nothing when it cannot be read.
    static std::optional<int> VersionOf(const QSqlDatabase& db, QSqlError& error);
    // Runs every step the database still lacks. Each step is taken under the
    // write lock with the version read again inside it, so that programs
    // started together on one file run each step once. A version lower than
    // the tables show (as two such programs of an earlier release left it)
    // is set to what they show first. False with the database's error and
    // the failing step in `step` when a step fails (that step is rolled
    // back, the earlier ones stay).
    static bool Upgrade(QSqlDatabase& db, QSqlError& error, int& step);
};
