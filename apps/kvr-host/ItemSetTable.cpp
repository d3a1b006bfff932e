/*
 * Reads and writes a patient's item roles, probes, weekly practice and standardised tests with SQL
 * on the caller's connection. Nothing is cached: each call queries the database and turns rows
 * into plain structs, with sets, outcomes and relations stored as words. A probe's number and
 * phase are not stored but worked out by walking the trainings in date order, and the export of
 * probe answers builds on that same walk. Writes neither begin nor commit a transaction, so a
 * caller has to roll back when one fails halfway.
 */
#include "ItemSetTable.h"

#include "SqlRows.h"
#include "Utf8.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <map>

namespace {

std::string Text(const QVariant& value) {
    return Utf8(value.toString());
}

// Binds by position, so `values` must follow the order of the question marks. Executing resets the
// bind position, which lets SetRoles run the same prepared query again for the next item.
bool Exec(QSqlQuery& query, const QVariantList& values, QSqlError& error) {
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        error = query.lastError();
        return false;
    }
    return true;
}

// Expects taskType, category, level and item in four neighbouring columns starting at `column`;
// the SELECT lists here keep that order.
ItemKey KeyAt(const QSqlQuery& row, int column) {
    return {row.value(column).toInt(), row.value(column + 1).toInt(), row.value(column + 2).toInt(),
            Text(row.value(column + 3))};
}

// The first five values of the role statements; further ones, such as role and date, are appended
// after them.
QVariantList KeyValues(long long patient, const ItemKey& key) {
    return {patient, key.taskType, key.category, key.level, Utf8(key.item)};
}

// A word that names no set reads as None instead of failing the whole query.
ItemSet SetAt(const QSqlQuery& row, int column) {
    return ItemSetFromWord(Text(row.value(column))).value_or(ItemSet::None);
}

// Gives nothing both for a patient without an end date and for an id that has no row, as the query
// leaves out null ends.
std::optional<std::string> TherapyEnd(const QSqlDatabase& db, long long patient, QSqlError& error) {
    std::optional<std::string> end;
    EachRow(
        db, "SELECT therapyEnd FROM patients WHERE id = ? AND therapyEnd IS NOT NULL", {patient},
        [&](const QSqlQuery& row) { end = Text(row.value(0)); }, error);
    return end;
}

// The phase of each probe: after the therapy's last day maintenance, before
// the first training with a trained set the baseline, else therapy.
class Phases {
public:
    explicit Phases(std::optional<std::string> end) : end_(std::move(end)) {}
    // Once a training with the trained set has been seen the flag stays up, so a later training
    // without it does not bring the baseline back.
    void Training(bool withTrainedSet) { trained_ = trained_ || withTrainedSet; }
    ProbePhase Probe(const std::string& date) const {
        // ISO dates compare as text, and only the first ten characters count. A probe on the end
        // day itself, at whatever hour, is therefore not yet maintenance; one on the next day is.
        // This test comes first, so it holds even when no trained set was ever used.
        if (end_ && date.substr(0, 10) > *end_) {
            return ProbePhase::Maintenance;
        }
        return trained_ ? ProbePhase::Therapy : ProbePhase::Baseline;
    }

private:
    std::optional<std::string> end_;
    bool trained_ = false;
};

// None would fall to the trained tally; the counting query in Probes lets only 'trained' and
// 'control' through.
Tally& TallyOf(ProbeRow& probe, ItemSet set) {
    return set == ItemSet::Control ? probe.control : probe.trained;
}

} // namespace

std::vector<ItemRole> ItemSetTable::Roles(const QSqlDatabase& db, long long patient, QSqlError& error) {
    std::vector<ItemRole> roles;
    EachRow(
        db,
        "SELECT taskType, category, level, item, role, since FROM item_roles WHERE patient = ? ORDER BY "
        "taskType, category, level, item",
        {patient},
        [&](const QSqlQuery& row) {
            roles.push_back({KeyAt(row, 0), SetAt(row, 4), Text(row.value(5))});
        },
        error);
    return roles;
}

std::optional<int> ItemSetTable::SetRoles(QSqlDatabase& db, long long patient,
                                          const std::vector<std::pair<ItemKey, ItemSet>>& roles,
                                          const std::string& at, QSqlError& error) {
    // The four statements are prepared once and run again for each item in the list.
    QSqlQuery find(db);
    find.prepare(
        "SELECT role FROM item_roles WHERE patient = ? AND taskType = ? AND category = ? AND level = ? "
        "AND item = ?");
    QSqlQuery remove(db);
    remove.prepare(
        "DELETE FROM item_roles WHERE patient = ? AND taskType = ? AND category = ? AND level = ? AND "
        "item = ?");
    QSqlQuery put(db);
    put.prepare(
        "INSERT INTO item_roles (patient, taskType, category, level, item, role, since) VALUES (?, ?, "
        "?, ?, ?, ?, ?) ON CONFLICT (patient, taskType, category, level, item) DO UPDATE SET role = "
        "excluded.role, since = excluded.since");
    QSqlQuery history(db);
    history.prepare(
        "INSERT INTO item_role_history (patient, taskType, category, level, item, previous, role, "
        "date) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    int changed = 0;
    for (const auto& [key, set] : roles) {
        const QVariantList values = KeyValues(patient, key);
        if (!Exec(find, values, error)) {
            return std::nullopt;
        }
        // None is kept as the absence of a row, so giving None to an item without a row is no
        // change either. The role is looked up anew for each entry: an item listed twice, first
        // trained and then control, is compared the second time with what the first entry wrote
        // and counts as two changes.
        const ItemSet was = find.next() ? SetAt(find, 0) : ItemSet::None;
        if (was == set) {
            continue;
        }
        // The upsert serves a new item and a switch between trained and control alike; in both
        // cases `since` becomes `at`.
        const bool written = set == ItemSet::None
                                 ? Exec(remove, values, error)
                                 : Exec(put, values + QVariantList{ItemSetWord(set), Utf8(at)}, error);
        // The history is written only after the role itself. Returning here leaves the writes of
        // earlier items in place until the caller's transaction is rolled back.
        if (!written ||
            !Exec(history, values + QVariantList{ItemSetWord(was), ItemSetWord(set), Utf8(at)}, error)) {
            return std::nullopt;
        }
        ++changed;
    }
    return changed;
}

// SetRoles stamps all changes of one call with the same date, so the id decides their order within
// it.
std::vector<ItemRoleChange> ItemSetTable::History(const QSqlDatabase& db, long long patient,
                                                  QSqlError& error) {
    std::vector<ItemRoleChange> changes;
    EachRow(
        db,
        "SELECT taskType, category, level, item, previous, role, date FROM item_role_history WHERE patient = "
        "? "
        "ORDER BY date, id",
        {patient},
        [&](const QSqlQuery& row) {
            changes.push_back({KeyAt(row, 0), SetAt(row, 4), SetAt(row, 5), Text(row.value(6))});
        },
        error);
    return changes;
}

std::vector<ProbeRow> ItemSetTable::Probes(const QSqlDatabase& db, long long patient, QSqlError& error) {
    std::vector<ProbeRow> probes;
    // Phases gathers state from row to row, so the query below must deliver the trainings in date
    // order. For the sequence probe, training without the set, probe, training with it, probe, the
    // phases are baseline, baseline, therapy, unless the therapy's end comes before one of them.
    Phases phases(TherapyEnd(db, patient, error));
    const bool read = EachRow(
        db,
        "SELECT id, date, probeSession, withTrainedSet FROM trainings WHERE patient = ? ORDER BY date, id",
        {patient},
        [&](const QSqlQuery& row) {
            // A session of 0 marks an ordinary training: it can move the phase on but yields no
            // probe.
            const int session = row.value(2).toInt();
            if (session == 0) {
                phases.Training(row.value(3).toInt() != 0);
                return;
            }
            const std::string date = Text(row.value(1));
            // The size is read before the new row is added, so the first probe gets number 1. The
            // two empty braces are the trained and control tallies, filled by the second query.
            probes.push_back({row.value(0).toLongLong(),
                              static_cast<int>(probes.size()) + 1,
                              session,
                              date,
                              phases.Probe(date),
                              {},
                              {}});
        },
        error);
    if (!read || probes.empty()) {
        return probes;
    }
    // Pointers into the vector hold because nothing is added to it from here on.
    std::map<long long, ProbeRow*> byTraining;
    for (ProbeRow& probe : probes) {
        byTraining[probe.training] = &probe;
    }
    EachRow(
        db,
        "SELECT a.training, a.itemSet, count(*), sum(CASE WHEN a.outcome = 'right' THEN 1 ELSE 0 END) FROM "
        "trainings t JOIN answers a "
        "ON "
        "a.training = t.id WHERE t.patient = ? AND t.probeSession > 0 AND a.itemSet IN ('trained', "
        "'control') "
        "AND a.outcome IN ('right', 'wrong', 'timeout') GROUP BY a.training, a.itemSet",
        {patient},
        [&](const QSqlQuery& row) {
            // Each group gives the answered count and the right ones among them: 8 right, 1 wrong
            // and 1 timeout become 10 and 8. A set without answered items has no group and keeps
            // its empty tally.
            if (const auto probe = byTraining.find(row.value(0).toLongLong()); probe != byTraining.end()) {
                TallyOf(*probe->second, SetAt(row, 1)) = {row.value(2).toInt(), row.value(3).toInt()};
            }
        },
        error);
    return probes;
}

std::vector<ProbeAnswer> ItemSetTable::ProbeAnswers(const QSqlDatabase& db, long long patient,
                                                    QSqlError& error) {
    // Takes number, phase and date from Probes, so that the export agrees with the probes shown
    // elsewhere.
    std::map<long long, ProbeRow> byTraining;
    for (ProbeRow& probe : Probes(db, patient, error)) {
        byTraining[probe.training] = std::move(probe);
    }
    std::vector<ProbeAnswer> answers;
    EachRow(
        db,
        "SELECT a.training, a.taskType, a.category, a.level, a.item, a.itemSet, a.outcome, a.responseMs, "
        "a.chosenRelation FROM trainings t JOIN answers a ON a.training = t.id WHERE t.patient = ? AND "
        "t.probeSession > 0 ORDER BY t.date, t.id, a.id",
        {patient},
        [&](const QSqlQuery& row) {
            const auto probe = byTraining.find(row.value(0).toLongLong());
            if (probe == byTraining.end()) {
                return;
            }
            // An outcome word that is not known becomes Aborted, which WriteProbesCsv leaves out.
            answers.push_back({probe->second.number, probe->second.phase, probe->second.date, KeyAt(row, 1),
                               SetAt(row, 5),
                               OutcomeFromWord(Text(row.value(6))).value_or(AnswerOutcome::Aborted),
                               row.value(7).toInt(), RelationFromWord(Text(row.value(8)))});
        },
        error);
    return answers;
}

ErrorRelations ItemSetTable::Errors(const QSqlDatabase& db, long long patient, const DateRange& range,
                                    QSqlError& error) {
    // Timeouts are not counted, since no picture was chosen in them. The counts are added rather
    // than assigned because several groups can meet in one counter: every set word that SetAt does
    // not know lands in `none`.
    ErrorRelations errors;
    EachRow(
        db,
        "SELECT a.itemSet, a.chosenRelation, count(*) FROM trainings t JOIN answers a ON a.training = t.id "
        "WHERE t.patient = ? AND t.date >= ? AND t.date <= ? AND a.outcome = 'wrong' GROUP BY a.itemSet, "
        "a.chosenRelation",
        {patient, Utf8(range.Lower()), Utf8(range.Upper())},
        [&](const QSqlQuery& row) {
            const ItemSet set = SetAt(row, 0);
            RelationCounts& counts = errors.Of(set);
            const int count = row.value(2).toInt();
            switch (RelationFromWord(Text(row.value(1)))) {
            case ChosenRelation::Related:
                counts.related += count;
                break;
            case ChosenRelation::Unrelated:
                counts.unrelated += count;
                break;
            case ChosenRelation::None:
                counts.unknown += count;
                break;
            }
        },
        error);
    return errors;
}

std::vector<WeekDose> ItemSetTable::Dose(const QSqlDatabase& db, long long patient, const DateRange& range,
                                         QSqlError& error) {
    // The key is the Monday as ISO text, so walking the map gives the weeks in order of time.
    std::map<std::string, WeekDose> weeks;
    EachRow(
        db,
        "SELECT date, workTime FROM trainings WHERE patient = ? AND probeSession = 0 AND date >= ? AND date "
        "<= ? ORDER BY date, id",
        {patient, Utf8(range.Lower()), Utf8(range.Upper())},
        [&](const QSqlQuery& row) {
            const QDate day = QDate::fromString(row.value(0).toString().left(10), Qt::ISODate);
            if (!day.isValid()) {
                return;
            }
            // dayOfWeek runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 2 days, a
            // Sunday 6. If the period starts midweek, the Monday named can lie before it, while
            // only the trainings inside the period are summed.
            const std::string monday = Utf8(day.addDays(1 - day.dayOfWeek()).toString(Qt::ISODate));
            WeekDose& week = weeks[monday];
            week.monday = monday;
            // workTime is a fraction of a day: 0.025 gives 36 minutes.
            week.minutes += row.value(1).toDouble() * 24.0 * 60.0;
            ++week.trainings;
        },
        error);
    std::vector<WeekDose> dose;
    for (auto& [monday, week] : weeks) {
        dose.push_back(std::move(week));
    }
    return dose;
}

std::vector<StandardTest> ItemSetTable::Tests(const QSqlDatabase& db, long long patient, QSqlError& error) {
    std::vector<StandardTest> tests;
    EachRow(
        db, "SELECT id, name, date, score, maxScore FROM standard_tests WHERE patient = ? ORDER BY date, id",
        {patient},
        [&](const QSqlQuery& row) {
            tests.push_back({row.value(0).toLongLong(), Text(row.value(1)), Text(row.value(2)),
                             row.value(3).toDouble(), row.value(4).toDouble()});
        },
        error);
    return tests;
}

// The id in `test` is ignored; the database assigns one and RETURNING hands it back as a row,
// which has to be fetched with next().
std::optional<long long> ItemSetTable::AddTest(QSqlDatabase& db, long long patient, const StandardTest& test,
                                               QSqlError& error) {
    QSqlQuery add(db);
    add.prepare("INSERT INTO standard_tests (patient, name, date, score, maxScore) VALUES (?, ?, ?, ?, ?) "
                "RETURNING id");
    if (!Exec(add, {patient, Utf8(test.name), Utf8(test.date), test.score, test.maxScore}, error)) {
        return std::nullopt;
    }
    if (!add.next()) {
        error = add.lastError();
        return std::nullopt;
    }
    const long long id = add.value(0).toLongLong();
    add.finish(); // SQLite commits no transaction with a write still open
    return id;
}

bool ItemSetTable::RemoveTest(QSqlDatabase& db, long long patient, long long test, QSqlError& error) {
    QSqlQuery remove(db);
    remove.prepare("DELETE FROM standard_tests WHERE patient = ? AND id = ?");
    // Matching the patient as well as the id keeps another patient's test from being deleted. When
    // no row matches, the result is false and `error` stays as it was, unlike a refused statement.
    return Exec(remove, {patient, test}, error) && remove.numRowsAffected() == 1;
}
