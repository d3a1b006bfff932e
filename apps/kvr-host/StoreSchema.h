#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <optional>

// The tables of kvr-host's database, in numbered upgrade steps. The number
// of the last step a database went through is its `PRAGMA user_version`, so a
// file made by an older program is brought up to date in place, step by
// step, each step in its own transaction.
class StoreSchema {
public:
    // The schema this program writes.
    static constexpr int kVersion = 3;

    // The database's schema version; nothing when it cannot be read.
    static std::optional<int> VersionOf(const QSqlDatabase& db, QSqlError& error);
    // Runs every step above `from`; false with the database's error when one
    // fails (that step is rolled back, the earlier ones stay).
    static bool Upgrade(QSqlDatabase& db, int from, QSqlError& error);
};
