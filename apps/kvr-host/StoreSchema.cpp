#include "StoreSchema.h"

#include "AnswerTable.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Step n brings a database from version n - 1 to n: its statements, then
// what it fills in that SQL alone cannot. Step 1 holds the tables as the
// first program made them (with user_version 0), so it leaves such a file as
// it is and makes a new one.
struct Step {
    std::vector<const char*> statements;
    bool (*fill)(QSqlDatabase& db, QSqlError& error) = nullptr;
};

const Step kSteps[] = {
    {{
        "CREATE TABLE IF NOT EXISTS patients (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
        "CREATE TABLE IF NOT EXISTS settings (patient INTEGER NOT NULL REFERENCES patients(id), "
        "name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (patient, name))",
        "CREATE TABLE IF NOT EXISTS trainings (id INTEGER PRIMARY KEY, patient INTEGER NOT NULL "
        "REFERENCES patients(id), date TEXT NOT NULL, timeStamp REAL, workTime REAL, pauseTime REAL, "
        "exerParam1 INTEGER, exerParam2 INTEGER, levelStart INTEGER, levelStop INTEGER, correct INTEGER, "
        "incorrect INTEGER, total INTEGER, timeExpired INTEGER, pauseCount INTEGER, replays INTEGER, "
        "corrections INTEGER, score REAL, minResponse REAL, maxResponse REAL, meanResponse REAL, "
        "scriptText TEXT, propsText TEXT, scoreMax REAL, endedBeforeTime INTEGER)",
    }},
    {{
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
    }},
    {{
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
    }},
    {{
        // The database's own id, which results kept outside it carry, so
        // that they are imported into it and into no other database; a
        // salvaged database also knows the ids of those carried into it.
        "CREATE TABLE identity (id TEXT PRIMARY KEY, own INTEGER NOT NULL DEFAULT 0)",
        "INSERT INTO identity (id, own) VALUES (lower(hex(randomblob(16))), 1)",
        // The damaged files whose rows were carried into this database.
        "CREATE TABLE salvaged (file TEXT PRIMARY KEY)",
    }},
    {{
        // What each answer was given with: mouse, touch, keyboard, bar; empty
        // where none was given, and in the answers kept before.
        "ALTER TABLE answers ADD COLUMN device TEXT NOT NULL DEFAULT ''",
    }},
    {{
         // What the figures of a period are counted from without sorting
         // every answer: each answer's right picture, each training's
         // response times and counts, and an index that holds what the
         // items' counts need; the rows kept before get theirs from their
         // answers.
         "ALTER TABLE answers ADD COLUMN picture TEXT",
         "ALTER TABLE trainings ADD COLUMN timedAnswers INTEGER",
         "ALTER TABLE trainings ADD COLUMN medianMs REAL",
         "ALTER TABLE trainings ADD COLUMN lowerMs REAL",
         "ALTER TABLE trainings ADD COLUMN upperMs REAL",
         "DROP INDEX answers_training",
         "CREATE INDEX answers_figures ON answers (training, outcome, taskType, category, item, picture)",
         // Each training's answers counted by task type, category and device.
         "CREATE TABLE answer_counts (training INTEGER NOT NULL, taskType INTEGER NOT NULL, "
         "category INTEGER NOT NULL, device TEXT NOT NULL, answered INTEGER NOT NULL, right INTEGER NOT "
         "NULL, "
         "skipped INTEGER NOT NULL, aborted INTEGER NOT NULL, PRIMARY KEY (training, taskType, category, "
         "device))",
     },
     &AnswerTable::FillFigures},
    {{
        // A patient's item sets: each item's role (trained or control; an
        // item without a row has none) and since when, and every change.
        "CREATE TABLE item_roles (patient INTEGER NOT NULL REFERENCES patients(id), taskType INTEGER NOT "
        "NULL, category INTEGER NOT NULL, level INTEGER NOT NULL, item TEXT NOT NULL, role TEXT NOT NULL, "
        "since TEXT NOT NULL, PRIMARY KEY (patient, taskType, category, level, item))",
        "CREATE TABLE item_role_history (id INTEGER PRIMARY KEY, patient INTEGER NOT NULL REFERENCES "
        "patients(id), taskType INTEGER NOT NULL, category INTEGER NOT NULL, level INTEGER NOT NULL, item "
        "TEXT NOT NULL, previous TEXT NOT NULL, role TEXT NOT NULL, date TEXT NOT NULL)",
        "CREATE INDEX item_role_history_patient ON item_role_history (patient, date)",
        // A probe is a training with its session number (0: a training);
        // whether a training ran with a trained set tells the baseline's end.
        "ALTER TABLE trainings ADD COLUMN probeSession INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE trainings ADD COLUMN withTrainedSet INTEGER NOT NULL DEFAULT 0",
        // Each answer's probe, its item's set when asked, and of a wrong
        // answer whether the picture chosen was of the item's category.
        "ALTER TABLE answers ADD COLUMN probeSession INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE answers ADD COLUMN itemSet TEXT NOT NULL DEFAULT 'none'",
        "ALTER TABLE answers ADD COLUMN chosenRelation TEXT NOT NULL DEFAULT ''",
        // The therapy's last day (YYYY-MM-DD) and the weekly dose target.
        "ALTER TABLE patients ADD COLUMN therapyEnd TEXT",
        "ALTER TABLE patients ADD COLUMN weeklyDoseMinutes INTEGER",
        "CREATE TABLE standard_tests (id INTEGER PRIMARY KEY, patient INTEGER NOT NULL REFERENCES "
        "patients(id), name TEXT NOT NULL, date TEXT NOT NULL, score REAL NOT NULL, maxScore REAL NOT NULL)",
    }},
};

// What shows that a step has run, one query a step: it gives a row then.
const char* const kStepMarks[] = {
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'trainings'",
    "SELECT 1 FROM pragma_table_info('patients') WHERE name = 'settingsVersion'",
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'answers'",
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'identity'",
    "SELECT 1 FROM pragma_table_info('answers') WHERE name = 'device'",
    "SELECT 1 FROM pragma_table_info('answers') WHERE name = 'picture'",
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'item_roles'",
};
static_assert(std::size(kStepMarks) == StoreSchema::kVersion, "a mark for every step");
static_assert(std::size(kSteps) == StoreSchema::kVersion, "a step for every version");

// The steps whose marks the tables show, counted from the first.
int VersionShown(const QSqlDatabase& db) {
    int shown = 0;
    QSqlQuery query(db);
    while (shown < StoreSchema::kVersion && query.exec(kStepMarks[shown]) && query.next()) {
        ++shown;
    }
    return shown;
}

bool Fails(QSqlQuery& query, QSqlError& error) {
    error = query.lastError();
    query.exec("ROLLBACK");
    return false;
}

// One transaction under the write lock: the version is read again, set to
// what the tables show where it says less, and the next step is run with
// it. `done` when nothing was left to run.
bool NextStep(QSqlDatabase& db, QSqlError& error, int& step, bool& done) {
    QSqlQuery query(db);
    if (!query.exec("BEGIN IMMEDIATE")) {
        error = query.lastError();
        return false;
    }
    const std::optional<int> version = StoreSchema::VersionOf(db, error);
    if (!version) {
        query.exec("ROLLBACK");
        return false;
    }
    const int current = std::max(*version, VersionShown(db));
    done = current >= StoreSchema::kVersion;
    step = done ? current : current + 1;
    if (!done) {
        const Step& next = kSteps[static_cast<std::size_t>(current)];
        for (const char* statement : next.statements) {
            if (!query.exec(statement)) {
                return Fails(query, error);
            }
        }
        if (next.fill != nullptr && !next.fill(db, error)) {
            query.exec("ROLLBACK");
            return false;
        }
    }
    if ((step != *version && !query.exec(QString("PRAGMA user_version = %1").arg(step))) ||
        !query.exec("COMMIT")) {
        return Fails(query, error);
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

bool StoreSchema::Upgrade(QSqlDatabase& db, QSqlError& error, int& step) {
    for (bool done = false; !done;) {
        if (!NextStep(db, error, step, done)) {
            return false;
        }
    }
    return true;
}
