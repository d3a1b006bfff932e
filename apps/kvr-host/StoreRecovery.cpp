#include "StoreRecovery.h"

#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace {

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

// The highest row id the damaged table still shows: its last page's, else
// the last a scan reached before a damaged page stopped it.
long long HighestRowId(const QSqlDatabase& damaged, const QString& table) {
    QSqlQuery query(damaged);
    if (query.exec(QString("SELECT max(rowid) FROM %1").arg(table)) && query.next()) {
        return query.value(0).toLongLong();
    }
    long long highest = 0;
    if (query.exec(QString("SELECT rowid FROM %1").arg(table))) {
        while (query.next()) {
            highest = std::max(highest, query.value(0).toLongLong());
        }
    }
    return highest;
}

// The rows of `table` that can still be read, with their row ids; how many.
// They are read on a connection of their own, so that the damage it meets
// never touches the transaction that writes them.
int CarryTable(QSqlDatabase& db, const QSqlDatabase& damaged, const QString& table) {
    const QStringList current = Columns(db, table);
    QStringList shared;
    for (const QString& column : Columns(damaged, table)) {
        if (current.contains(column)) {
            shared << column;
        }
    }
    if (shared.isEmpty()) {
        return 0;
    }
    QSqlQuery read(damaged);
    read.prepare(QString("SELECT rowid, %1 FROM %2 WHERE rowid = ?").arg(shared.join(", "), table));
    QSqlQuery write(db);
    const QString marks = QStringList(shared.size() + 1, "?").join(", ");
    write.prepare(
        QString("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (%3)").arg(table, shared.join(", "), marks));
    int carried = 0;
    const long long highest = HighestRowId(damaged, table);
    for (long long rowId = 1; rowId <= highest; ++rowId) {
        read.addBindValue(rowId);
        if (!read.exec() || !read.next()) {
            continue;
        }
        for (int column = 0; column <= shared.size(); ++column) {
            write.addBindValue(read.value(column));
        }
        if (write.exec()) {
            carried += std::max(0, write.numRowsAffected());
        }
    }
    return carried;
}

int Count(const QSqlDatabase& db, const char* statement) {
    QSqlQuery query(db);
    return query.exec(statement) && query.next() ? query.value(0).toInt() : 0;
}

RecoveredCounts CarryTables(QSqlDatabase& db, const QSqlDatabase& damaged) {
    QSqlQuery query(db);
    query.exec("PRAGMA foreign_keys=OFF");
    db.transaction();
    RecoveredCounts counts;
    counts.patients = CarryTable(db, damaged, "patients");
    CarryTable(db, damaged, "settings");
    counts.trainings = CarryTable(db, damaged, "trainings");
    counts.answers = CarryTable(db, damaged, "answers");
    CarryTable(db, damaged, "thumbnails");
    query.exec("INSERT INTO patients (id, name) SELECT DISTINCT patient, 'Pacjent nr ' || patient || "
               "' (odzyskany)' FROM (SELECT patient FROM settings UNION SELECT patient FROM trainings) "
               "WHERE patient NOT IN (SELECT id FROM patients)");
    db.commit();
    query.exec("PRAGMA foreign_keys=ON");
    counts.patientsWithSettings = Count(db, "SELECT count(DISTINCT patient) FROM settings");
    return counts;
}

} // namespace

RecoveredCounts StoreRecovery::Carry(QSqlDatabase& db, const std::filesystem::path& damaged) {
    const QString name = db.connectionName() + "-damaged";
    RecoveredCounts counts;
    {
        QSqlDatabase source = QSqlDatabase::addDatabase("QSQLITE", name);
        source.setDatabaseName(QUrl::fromLocalFile(QString::fromStdString(damaged.string())).toString() +
                               "?mode=ro");
        source.setConnectOptions("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");
        if (source.open()) {
            counts = CarryTables(db, source);
        }
        source.close();
    }
    QSqlDatabase::removeDatabase(name);
    return counts;
}
