#pragma once

#include <QSqlDatabase>

#include <chrono>
#include <filesystem>
#include <string>

// How much of a damaged database was carried into another.
struct RecoveredCounts {
    int patients = 0;
    int patientsWithSettings = 0;
    int trainings = 0;
    int answers = 0;
    bool cutShort = false; // the time ran out before every table was walked
};

// Carries what is still readable in a damaged database into another. Each
// table is walked in row id order from row to row that exists; where a
// damaged page stops the walk, it goes on from the first row id past the
// damage that can be reached, so only the rows on damaged pages are lost,
// whatever row ids the file holds. The whole carry stops at a deadline.
class StoreRecovery {
public:
    enum class Into {
        // A new database with the current schema and no rows: every row keeps
        // its row id, so results kept outside the damaged database still find
        // their patient by his id.
        Empty,
        // A database in use: patients are matched by name (else added),
        // trainings by their id (a training already there is not added
        // again), and every row gets an id of the database it goes into.
        InUse,
    };
    // Copies the rows of `damaged` (only read) into `db`, in one transaction
    // that also records `asideName` as salvaged; a training or setting whose
    // patient is lost keeps a patient named after the number it had.
    static RecoveredCounts Carry(QSqlDatabase& db, const std::filesystem::path& damaged, Into into,
                                 const std::string& asideName,
                                 std::chrono::steady_clock::time_point deadline);
    // Rows whose patient or training is missing (a damaged or foreign file)
    // are given recovered ones, so that they show in the history; how many
    // patients and trainings were made for them.
    static int AdoptOrphans(QSqlDatabase& db);
};
