#include "SqlRows.h"

#include <QSqlQuery>

bool EachRow(const QSqlDatabase& db, const QString& statement, const QVariantList& values,
             const std::function<void(const QSqlQuery&)>& row, QSqlError& error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(statement);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        error = query.lastError();
        return false;
    }
    while (query.next()) {
        row(query);
    }
    return true;
}
