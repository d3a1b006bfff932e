#pragma once

#include "DateRange.h"
#include "ItemSets.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A patient's item sets, probes, therapy end, dose target and standardised
// tests in kvr-host's database (PatientStore hands them out). Every write
// runs inside the caller's transaction; false or nothing with the
// database's error in `error` when it refuses.
class ItemSetTable {
public:
    // The items that have a role (trained or control), in the items' order.
    static std::vector<ItemRole> Roles(const QSqlDatabase& db, long long patient, QSqlError& error);
    // Gives each listed item its role as of `at`; an item given the role it
    // has keeps its date, any other change goes into the history. How many
    // items changed.
    static std::optional<int> SetRoles(QSqlDatabase& db, long long patient,
                                       const std::vector<std::pair<ItemKey, ItemSet>>& roles,
                                       const std::string& at, QSqlError& error);
    // Every change of the patient's roles, the oldest first.
    static std::vector<ItemRoleChange> History(const QSqlDatabase& db, long long patient, QSqlError& error);

    // The patient's probes in the order they ran, their phases derived from
    // the trainings between them and the therapy's end.
    static std::vector<ProbeRow> Probes(const QSqlDatabase& db, long long patient, QSqlError& error);
    // The answers of those probes, probe by probe in the order given.
    static std::vector<ProbeAnswer> ProbeAnswers(const QSqlDatabase& db, long long patient, QSqlError& error);
    // The wrong answers of the period's trainings and probes per item set.
    static ErrorRelations Errors(const QSqlDatabase& db, long long patient, const DateRange& range,
                                 QSqlError& error);
    // The minutes practised week by week in the period, the weeks without a
    // training left out.
    static std::vector<WeekDose> Dose(const QSqlDatabase& db, long long patient, const DateRange& range,
                                      QSqlError& error);

    static std::vector<StandardTest> Tests(const QSqlDatabase& db, long long patient, QSqlError& error);
    static std::optional<long long> AddTest(QSqlDatabase& db, long long patient, const StandardTest& test,
                                            QSqlError& error);
    // False when the patient has no test of that id.
    static bool RemoveTest(QSqlDatabase& db, long long patient, long long test, QSqlError& error);
};
