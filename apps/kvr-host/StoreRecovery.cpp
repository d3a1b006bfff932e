#include "StoreRecovery.h"

#include "AnswerTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using Row = std::function<void(const QSqlQuery& row)>;

QStringList Columns(const QSqlDatabase& db, const QString& table) {
    QStringList columns;
    QSqlQuery query(db);
    if (query.exec(QString("PRAGMA table_info(%1)").arg(table))) {
        while (query.next()) {
            columns << query.value(1).toString();
        }
    }
    return columns;
}

// The columns of `table` both databases have.
QStringList Shared(const QSqlDatabase& db, const QSqlDatabase& damaged, const QString& table) {
    const QStringList current = Columns(db, table);
    QStringList shared;
    for (const QString& column : Columns(damaged, table)) {
        if (current.contains(column)) {
            shared << column;
        }
    }
    return shared;
}

// Walks the rows of a damaged table from row id `from` on, handing each to
// `row` (row id first, then `columns`); where a damaged page stops it, it
// goes on past the damage. Stops at the deadline.
class TableWalk {
public:
    TableWalk(const QSqlDatabase& damaged, const QString& table, const QStringList& columns,
              Clock::time_point deadline)
        : damaged_(damaged), table_(table), columns_(columns), deadline_(deadline) {}

    // False when the deadline stopped it.
    bool Walk(const Row& row) {
        std::optional<long long> from = std::numeric_limits<long long>::min();
        while (from) {
            if (Clock::now() > deadline_) {
                return false;
            }
            std::optional<long long> last;
            if (Scan(*from, row, last)) {
                return true;
            }
            // Before the first row read, the damage lies at `from` itself.
            from = PastDamage(last                                             ? *last
                              : *from == std::numeric_limits<long long>::min() ? *from
                                                                               : *from - 1);
        }
        return true;
    }

private:
    // True when the scan reached the table's end; `last` is the last row read.
    bool Scan(long long from, const Row& row, std::optional<long long>& last) {
        QSqlQuery query(damaged_);
        query.setForwardOnly(true);
        query.prepare(QString("SELECT rowid%1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
                          .arg(columns_.isEmpty() ? QString() : ", " + columns_.join(", "), table_));
        query.addBindValue(from);
        if (!query.exec()) {
            return false;
        }
        while (query.next()) {
            last = query.value(0).toLongLong();
            row(query);
            if (Clock::now() > deadline_) {
                return false;
            }
        }
        return !query.lastError().isValid();
    }

    // A seek to `at` reaches a row (or the end) without meeting damage.
    bool Reachable(long long at) {
        QSqlQuery query(damaged_);
        query.prepare(QString("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1").arg(table_));
        query.addBindValue(at);
        if (!query.exec()) {
            return false;
        }
        query.next();
        return !query.lastError().isValid();
    }

    // The first row id after `last` from which a seek gets past the damage:
    // steps doubling in size find one, halving between the last two narrows
    // it down. Nothing when no row id up to the largest can be reached.
    std::optional<long long> PastDamage(long long last) {
        constexpr long long kMax = std::numeric_limits<long long>::max();
        if (last >= kMax - 1) {
            return std::nullopt;
        }
        // Offsets from `last`, unsigned: from the smallest id they reach the
        // largest without an overflow.
        using Offset = unsigned long long;
        const Offset room = static_cast<Offset>(kMax) - static_cast<Offset>(last);
        const auto at = [last](Offset offset) {
            return static_cast<long long>(static_cast<Offset>(last) + offset);
        };
        // The last step goes to the largest id itself: from the smallest id
        // the doubling steps end at 0, short of a table whose first page is
        // the damaged one.
        Offset blocked = 0; // last itself
        Offset open = 1;
        while (!Reachable(at(open))) {
            if (open == room || Clock::now() > deadline_) {
                return std::nullopt;
            }
            blocked = open;
            open = open > room / 2 ? room : open * 2;
        }
        while (open - blocked > 1) {
            const Offset middle = blocked + (open - blocked) / 2;
            (Reachable(at(middle)) ? open : blocked) = middle;
        }
        return at(open);
    }

    const QSqlDatabase& damaged_;
    QString table_;
    QStringList columns_;
    Clock::time_point deadline_;
};

int Count(const QSqlDatabase& db, const char* statement) {
    QSqlQuery query(db);
    return query.exec(statement) && query.next() ? query.value(0).toInt() : 0;
}

// Every readable row into the same table of an empty database, with its row id.
class KeepIds {
public:
    KeepIds(QSqlDatabase& db, const QSqlDatabase& damaged, Clock::time_point deadline)
        : db_(db), damaged_(damaged), deadline_(deadline) {}

    int Table(const QString& table, bool& cutShort) {
        const QStringList shared = Shared(db_, damaged_, table);
        if (shared.isEmpty()) {
            return 0;
        }
        QSqlQuery write(db_);
        write.prepare(QString("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (%3)")
                          .arg(table, shared.join(", "), QStringList(shared.size() + 1, "?").join(", ")));
        int carried = 0;
        cutShort = !TableWalk(damaged_, table, shared, deadline_).Walk([&](const QSqlQuery& row) {
            for (int column = 0; column <= shared.size(); ++column) {
                write.addBindValue(row.value(column));
            }
            if (write.exec()) {
                carried += std::max(0, write.numRowsAffected());
            }
        }) || cutShort;
        return carried;
    }

private:
    QSqlDatabase& db_;
    const QSqlDatabase& damaged_;
    Clock::time_point deadline_;
};

RecoveredCounts CarryKeepingIds(QSqlDatabase& db, const QSqlDatabase& damaged, Clock::time_point deadline) {
    KeepIds keep(db, damaged, deadline);
    RecoveredCounts counts;
    counts.patients = keep.Table("patients", counts.cutShort);
    keep.Table("settings", counts.cutShort);
    counts.trainings = keep.Table("trainings", counts.cutShort);
    counts.answers = keep.Table("answers", counts.cutShort);
    keep.Table("thumbnails", counts.cutShort);
    keep.Table("salvaged", counts.cutShort);
    for (const char* table : {"item_roles", "item_role_history", "standard_tests"}) {
        keep.Table(table, counts.cutShort);
    }
    return counts;
}

// Rows into a database in use: every row a new id, the references mapped.
class NewIds {
public:
    NewIds(QSqlDatabase& db, const QSqlDatabase& damaged, Clock::time_point deadline)
        : db_(db), damaged_(damaged), deadline_(deadline) {}

    RecoveredCounts Carry() {
        RecoveredCounts counts;
        counts.patients = Patients(counts.cutShort);
        for (const char* table : {"settings", "item_roles", "item_role_history", "standard_tests"}) {
            OfPatients(table, counts.cutShort);
        }
        counts.trainings = Trainings(counts.cutShort);
        counts.answers = Answers(counts.cutShort);
        Copy("thumbnails", counts.cutShort);
        return counts;
    }

private:
    int Patients(bool& cutShort) {
        QSqlQuery find(db_);
        find.prepare("SELECT id FROM patients WHERE name = ?");
        QSqlQuery add(db_);
        add.prepare("INSERT INTO patients (name) VALUES (?)");
        int added = 0;
        cutShort |= !TableWalk(damaged_, "patients", {"name"}, deadline_).Walk([&](const QSqlQuery& row) {
            find.addBindValue(row.value(1));
            if (find.exec() && find.next()) {
                patients_[row.value(0).toLongLong()] = find.value(0).toLongLong();
                return;
            }
            add.addBindValue(row.value(1));
            if (add.exec()) {
                patients_[row.value(0).toLongLong()] = add.lastInsertId().toLongLong();
                ++added;
            }
        });
        return added;
    }

    // The patient of an old id: his new one, or one made for the lost patient.
    long long Patient(long long old) {
        if (const auto known = patients_.find(old); known != patients_.end()) {
            return known->second;
        }
        QSqlQuery add(db_);
        add.prepare("INSERT INTO patients (name) VALUES (?)");
        add.addBindValue(QString("Pacjent nr %1 (odzyskany)").arg(old));
        add.exec();
        return patients_[old] = add.lastInsertId().toLongLong();
    }

    // The rows of a table of the patients' own (settings, item sets and
    // their history, tests), each with its patient's new id; rows already
    // there stay as they are.
    void OfPatients(const QString& table, bool& cutShort) {
        QStringList columns = Shared(db_, damaged_, table);
        columns.removeAll("id");
        const int patient = static_cast<int>(columns.indexOf("patient"));
        if (patient < 0) {
            return;
        }
        QSqlQuery add(db_);
        add.prepare(QString("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")));
        cutShort |= !TableWalk(damaged_, table, columns, deadline_).Walk([&](const QSqlQuery& row) {
            for (int column = 0; column < columns.size(); ++column) {
                add.addBindValue(column == patient ? QVariant(Patient(row.value(column + 1).toLongLong()))
                                                   : row.value(column + 1));
            }
            add.exec();
        });
    }

    int Trainings(bool& cutShort) {
        QStringList columns = Shared(db_, damaged_, "trainings");
        columns.removeAll("id");
        const int patient = static_cast<int>(columns.indexOf("patient"));
        QSqlQuery add(db_);
        add.prepare(QString("INSERT OR IGNORE INTO trainings (%1) VALUES (%2)")
                        .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")));
        int added = 0;
        cutShort |= !TableWalk(damaged_, "trainings", columns, deadline_).Walk([&](const QSqlQuery& row) {
            for (int column = 0; column < columns.size(); ++column) {
                add.addBindValue(column == patient ? QVariant(Patient(row.value(column + 1).toLongLong()))
                                                   : row.value(column + 1));
            }
            if (add.exec() && add.numRowsAffected() == 1) {
                trainings_[row.value(0).toLongLong()] = add.lastInsertId().toLongLong();
                ++added;
            }
        });
        return added;
    }

    // Only the answers of trainings added now: those of a training already
    // there are there too.
    int Answers(bool& cutShort) {
        QStringList columns = Shared(db_, damaged_, "answers");
        columns.removeAll("id");
        const int training = static_cast<int>(columns.indexOf("training"));
        QSqlQuery add(db_);
        add.prepare(QString("INSERT INTO answers (%1) VALUES (%2)")
                        .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")));
        int added = 0;
        cutShort |= !TableWalk(damaged_, "answers", columns, deadline_).Walk([&](const QSqlQuery& row) {
            const auto mapped = trainings_.find(row.value(training + 1).toLongLong());
            if (training < 0 || mapped == trainings_.end()) {
                return;
            }
            for (int column = 0; column < columns.size(); ++column) {
                add.addBindValue(column == training ? QVariant(mapped->second) : row.value(column + 1));
            }
            added += add.exec() ? 1 : 0;
        });
        return added;
    }

    void Copy(const QString& table, bool& cutShort) {
        const QStringList columns = Shared(db_, damaged_, table);
        QSqlQuery add(db_);
        add.prepare(QString("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")));
        cutShort |= !TableWalk(damaged_, table, columns, deadline_).Walk([&](const QSqlQuery& row) {
            for (int column = 0; column < columns.size(); ++column) {
                add.addBindValue(row.value(column + 1));
            }
            add.exec();
        });
    }

    QSqlDatabase& db_;
    const QSqlDatabase& damaged_;
    Clock::time_point deadline_;
    std::map<long long, long long> patients_;
    std::map<long long, long long> trainings_;
};

// The ids the damaged database answered to, so that results kept outside it
// are imported into the one that holds its rows now.
void CarryIdentities(QSqlDatabase& db, const QSqlDatabase& damaged, Clock::time_point deadline) {
    QSqlQuery add(db);
    add.prepare("INSERT OR IGNORE INTO identity (id, own) VALUES (?, 0)");
    TableWalk(damaged, "identity", {"id"}, deadline).Walk([&](const QSqlQuery& row) {
        add.addBindValue(row.value(1));
        add.exec();
    });
}

} // namespace

RecoveredCounts StoreRecovery::Carry(QSqlDatabase& db, const std::filesystem::path& damaged, Into into,
                                     const std::string& asideName, Clock::time_point deadline) {
    const QString name = db.connectionName() + "-damaged";
    RecoveredCounts counts;
    {
        QSqlDatabase source = QSqlDatabase::addDatabase("QSQLITE", name);
        source.setDatabaseName(QUrl::fromLocalFile(QString::fromStdString(damaged.string())).toString() +
                               "?mode=ro");
        source.setConnectOptions("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");
        QSqlQuery query(db);
        query.exec("PRAGMA foreign_keys=OFF");
        query.exec("BEGIN IMMEDIATE");
        if (source.open()) {
            counts = into == Into::Empty ? CarryKeepingIds(db, source, deadline)
                                         : NewIds(db, source, deadline).Carry();
            CarryIdentities(db, source, deadline);
        }
        source.close();
        QSqlError unfilled; // what is left unfilled is counted without it
        AnswerTable::FillFigures(db, unfilled);
        AdoptOrphans(db);
        QSqlQuery record(db);
        record.prepare("INSERT OR IGNORE INTO salvaged (file) VALUES (?)");
        record.addBindValue(QString::fromStdString(asideName));
        record.exec();
        query.exec("COMMIT");
        query.exec("PRAGMA foreign_keys=ON");
    }
    QSqlDatabase::removeDatabase(name);
    counts.patientsWithSettings = Count(db, "SELECT count(DISTINCT patient) FROM settings");
    return counts;
}

int StoreRecovery::AdoptOrphans(QSqlDatabase& db) {
    QSqlQuery query(db);
    int adopted = 0;
    if (query.exec("INSERT INTO patients (id, name) SELECT DISTINCT patient, 'Pacjent nr ' || patient || "
                   "' (odzyskany)' FROM (SELECT patient FROM settings UNION SELECT patient FROM trainings) "
                   "WHERE patient NOT IN (SELECT id FROM patients)")) {
        adopted += query.numRowsAffected();
    }
    // Answers whose training is lost: a training for each, of a patient made for them.
    if (Count(db, "SELECT count(*) FROM answers WHERE training NOT IN (SELECT id FROM trainings)") == 0) {
        return adopted;
    }
    query.exec("INSERT OR IGNORE INTO patients (name) VALUES ('Odpowiedzi bez treningu (odzyskane)')");
    if (query.exec("INSERT INTO trainings (id, patient, date, total) SELECT DISTINCT a.training, p.id, '', 0 "
                   "FROM answers a, patients p WHERE p.name = 'Odpowiedzi bez treningu (odzyskane)' "
                   "AND a.training NOT IN (SELECT id FROM trainings)")) {
        adopted += query.numRowsAffected();
    }
    return adopted;
}
