#include "StoreSchema.h"

#include <QSqlQuery>
#include <QVariant>

#include <iterator>
#include <vector>

namespace {

// Step n brings a database from version n - 1 to n. Step 1 holds the tables
// as the first program made them (with user_version 0), so it leaves such a
// file as it is and makes a new one.
const std::vector<const char*> kSteps[] = {
    {
        "CREATE TABLE IF NOT EXISTS patients (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
        "CREATE TABLE IF NOT EXISTS settings (patient INTEGER NOT NULL REFERENCES patients(id), "
        "name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (patient, name))",
        "CREATE TABLE IF NOT EXISTS trainings (id INTEGER PRIMARY KEY, patient INTEGER NOT NULL "
        "REFERENCES patients(id), date TEXT NOT NULL, timeStamp REAL, workTime REAL, pauseTime REAL, "
        "exerParam1 INTEGER, exerParam2 INTEGER, levelStart INTEGER, levelStop INTEGER, correct INTEGER, "
        "incorrect INTEGER, total INTEGER, timeExpired INTEGER, pauseCount INTEGER, replays INTEGER, "
        "corrections INTEGER, score REAL, minResponse REAL, maxResponse REAL, meanResponse REAL, "
        "scriptText TEXT, propsText TEXT, scoreMax REAL, endedBeforeTime INTEGER)",
    },
    {
        // The version of a patient's saved settings, so that two programs on
        // one database see when the other saved; archived patients; a note.
        "ALTER TABLE patients ADD COLUMN settingsVersion INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE patients ADD COLUMN archived INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE patients ADD COLUMN note TEXT NOT NULL DEFAULT ''",
        // A training's own id, so that results kept in a file beside the
        // database are imported once however often the import is tried.
        "ALTER TABLE trainings ADD COLUMN uid TEXT",
        "CREATE UNIQUE INDEX trainings_uid ON trainings (uid)",
        "CREATE INDEX trainings_date ON trainings (patient, date)",
    },
    {
        // Every answer of a training, and a small picture for every picture
        // name an answer showed, kept whatever becomes of the container.
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, training INTEGER NOT NULL REFERENCES trainings(id), "
        "taskType INTEGER NOT NULL, category INTEGER NOT NULL, level INTEGER NOT NULL, kind INTEGER NOT "
        "NULL, "
        "outcome TEXT NOT NULL, correctSlot INTEGER NOT NULL, chosenSlot INTEGER NOT NULL, "
        "responseMs INTEGER NOT NULL, replays INTEGER NOT NULL, trainingMs INTEGER NOT NULL, "
        "item TEXT NOT NULL, pictures TEXT NOT NULL, itemPictures TEXT NOT NULL, words TEXT NOT NULL, "
        "captions TEXT NOT NULL)",
        "CREATE INDEX answers_training ON answers (training)",
        "CREATE TABLE thumbnails (name TEXT PRIMARY KEY, image BLOB NOT NULL)",
    },
};
static_assert(std::size(kSteps) == StoreSchema::kVersion, "a step for every version");

bool RunStep(QSqlDatabase& db, int version, QSqlError& error) {
    if (!db.transaction()) {
        error = db.lastError();
        return false;
    }
    QSqlQuery query(db);
    const std::vector<const char*>& statements = kSteps[static_cast<std::size_t>(version - 1)];
    for (const char* statement : statements) {
        if (!query.exec(statement)) {
            error = query.lastError();
            db.rollback();
            return false;
        }
    }
    if (!query.exec(QString("PRAGMA user_version = %1").arg(version)) || !db.commit()) {
        error = query.lastError().isValid() ? query.lastError() : db.lastError();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

std::optional<int> StoreSchema::VersionOf(const QSqlDatabase& db, QSqlError& error) {
    QSqlQuery query(db);
    if (!query.exec("PRAGMA user_version") || !query.next()) {
        error = query.lastError();
        return std::nullopt;
    }
    return query.value(0).toInt();
}

bool StoreSchema::Upgrade(QSqlDatabase& db, int from, QSqlError& error) {
    for (int version = from + 1; version <= kVersion; ++version) {
        if (!RunStep(db, version, error)) {
            return false;
        }
    }
    return true;
}
