#include "StoreRecovery.h"

#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace {

QStringList Columns(QSqlQuery& query, const QString& schema, const QString& table) {
    QStringList columns;
    if (query.exec(QString("PRAGMA %1.table_info(%2)").arg(schema, table))) {
        while (query.next()) {
            columns << query.value(1).toString();
        }
    }
    return columns;
}

// The highest row id the damaged table still shows: its last page's, else
// the last a scan reached before a damaged page stopped it.
long long HighestRowId(QSqlQuery& query, const QString& table) {
    if (query.exec(QString("SELECT max(rowid) FROM old.%1").arg(table)) && query.next()) {
        return query.value(0).toLongLong();
    }
    long long highest = 0;
    if (query.exec(QString("SELECT rowid FROM old.%1").arg(table))) {
        while (query.next()) {
            highest = std::max(highest, query.value(0).toLongLong());
        }
    }
    return highest;
}

// The rows of `table` that can still be read, with their row ids; how many.
int CarryTable(QSqlDatabase& db, const QString& table) {
    QSqlQuery query(db);
    const QStringList current = Columns(query, "main", table);
    QStringList shared;
    for (const QString& column : Columns(query, "old", table)) {
        if (current.contains(column)) {
            shared << column;
        }
    }
    if (shared.isEmpty()) {
        return 0;
    }
    const long long highest = HighestRowId(query, table);
    const QString columns = shared.join(", ");
    QSqlQuery copy(db);
    copy.prepare(
        QString("INSERT OR IGNORE INTO main.%1 (rowid, %2) SELECT rowid, %2 FROM old.%1 WHERE rowid = ?")
            .arg(table, columns));
    int carried = 0;
    for (long long rowId = 1; rowId <= highest; ++rowId) {
        copy.addBindValue(rowId);
        if (copy.exec()) {
            carried += std::max(0, copy.numRowsAffected());
        }
    }
    return carried;
}

int Count(QSqlDatabase& db, const char* statement) {
    QSqlQuery query(db);
    return query.exec(statement) && query.next() ? query.value(0).toInt() : 0;
}

} // namespace

RecoveredCounts StoreRecovery::Carry(QSqlDatabase& db, const std::filesystem::path& damaged) {
    QSqlQuery query(db);
    query.prepare("ATTACH DATABASE ? AS old");
    query.addBindValue(QUrl::fromLocalFile(QString::fromStdString(damaged.string())).toString() + "?mode=ro");
    if (!query.exec()) {
        return {};
    }
    query.exec("PRAGMA foreign_keys=OFF");
    db.transaction();
    RecoveredCounts counts;
    counts.patients = CarryTable(db, "patients");
    CarryTable(db, "settings");
    counts.trainings = CarryTable(db, "trainings");
    query.exec("INSERT INTO patients (id, name) SELECT DISTINCT patient, 'Pacjent nr ' || patient || "
               "' (odzyskany)' FROM (SELECT patient FROM settings UNION SELECT patient FROM trainings) "
               "WHERE patient NOT IN (SELECT id FROM patients)");
    db.commit();
    counts.patientsWithSettings = Count(db, "SELECT count(DISTINCT patient) FROM settings");
    query.exec("PRAGMA foreign_keys=ON");
    query.exec("DETACH DATABASE old");
    return counts;
}
