#pragma once

#include <QSqlDatabase>

#include <filesystem>

// How much of a damaged database was carried into its replacement.
struct RecoveredCounts {
    int patients = 0;
    int patientsWithSettings = 0;
    int trainings = 0;
    int answers = 0;
};

// Carries what is still readable in a damaged database into a new one. A
// damaged page stops a scan of its table, so every row is looked up by its
// row id on its own: only the rows on damaged pages are lost.
class StoreRecovery {
public:
    // Copies the rows of `damaged` (only read) into `db`, which has the
    // current schema and no rows. A training or setting whose patient is lost
    // keeps a patient named after the number it had.
    static RecoveredCounts Carry(QSqlDatabase& db, const std::filesystem::path& damaged);
};
