#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

#include <functional>

class QSqlQuery;

// Runs `statement` with `values` bound in order and hands every row to
// `row`; false with the database's error when it refuses.
bool EachRow(const QSqlDatabase& db, const QString& statement, const QVariantList& values,
             const std::function<void(const QSqlQuery&)>& row, QSqlError& error);
