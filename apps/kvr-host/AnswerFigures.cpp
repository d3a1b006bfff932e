#include "AnswerFigures.h"

#include "SqlRows.h"
#include "TaskNames.h"
#include "Utf8.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The answers of the patient's trainings in the period; its three values
// bound in this order.
const char* const kPeriodAnswers = " FROM trainings t JOIN answers a ON a.training = t.id WHERE t.patient = "
                                   "? AND t.date >= ? AND t.date <= ?";
// Of them, those a share counts: answered right, wrong or too late.
const char* const kAnswered = " AND a.outcome IN ('right', 'wrong', 'timeout')";

// Runs `statement` on the period and hands every row to `row`; false with
// the database's error when it refuses.
bool EachRow(const QSqlDatabase& db, const QString& statement, long long patient, const DateRange& range,
             const std::function<void(const QSqlQuery&)>& row, QSqlError& error) {
    return ::EachRow(db, statement, {patient, Utf8(range.Lower()), Utf8(range.Upper())}, row, error);
}

Tally TallyAt(const QSqlQuery& row, int column) {
    return {row.value(column).toInt(), row.value(column + 1).toInt()};
}

// Tallies kept by a key, and by day within it, in the key's and the day's order.
class Groups {
public:
    explicit Groups(QString (*name)(int)) : name_(name) {}

    void Add(int key, const std::string& day, const Tally& tally) {
        Tally& total = totals_[key];
        total.asked += tally.asked;
        total.right += tally.right;
        Tally& ofDay = days_[key][day];
        ofDay.asked += tally.asked;
        ofDay.right += tally.right;
    }
    std::vector<GroupFigures> Figures() const {
        std::vector<GroupFigures> figures;
        for (const auto& [key, total] : totals_) {
            const std::map<std::string, Tally>& byDay = days_.at(key);
            figures.push_back({name_(key), total, {byDay.begin(), byDay.end()}});
        }
        return figures;
    }

private:
    QString (*name_)(int);
    std::map<int, Tally> totals_;
    std::map<int, std::map<std::string, Tally>> days_;
};

// The answers of the period as their trainings' counts hold them, by task
// type, category and day: the shares per task type and per category (of the
// task types that have them), the skipped and the cut-short tasks.
void CountAnswers(const QSqlDatabase& db, long long patient, const DateRange& range, AnswerFigures& figures,
                  QSqlError& error) {
    Groups taskTypes(&TaskTypeName);
    Groups categories(&CategoryName);
    EachRow(
        db,
        "SELECT c.taskType, c.category, substr(t.date, 1, 10), sum(c.answered), sum(c.right), "
        "sum(c.skipped), "
        "sum(c.aborted) FROM trainings t JOIN answer_counts c ON c.training = t.id WHERE t.patient = ? AND "
        "t.date >= ? AND t.date <= ? GROUP BY 1, 2, 3",
        patient, range,
        [&](const QSqlQuery& row) {
            const int taskType = row.value(0).toInt();
            const std::string day = Utf8(row.value(2).toString());
            const Tally answered = TallyAt(row, 3);
            figures.all.asked += answered.asked;
            figures.all.right += answered.right;
            figures.skipped += row.value(5).toInt();
            figures.aborted += row.value(6).toInt();
            if (answered.asked > 0) {
                taskTypes.Add(taskType, day, answered);
                if (HasCategories(taskType)) {
                    categories.Add(row.value(1).toInt(), day, answered);
                }
            }
        },
        error);
    figures.taskTypes = taskTypes.Figures();
    figures.categories = categories.Figures();
}

// Each training's times, kept with it when it was stored.
std::vector<TrainingTimes> Times(const QSqlDatabase& db, long long patient, const DateRange& range,
                                 QSqlError& error) {
    std::vector<TrainingTimes> times;
    EachRow(
        db,
        "SELECT date, timedAnswers, medianMs, lowerMs, upperMs FROM trainings WHERE patient = ? AND date >= "
        "? "
        "AND date <= ? AND timedAnswers > 0 ORDER BY date, id",
        patient, range,
        [&](const QSqlQuery& row) {
            times.push_back({Utf8(row.value(0).toString()), row.value(1).toInt(), row.value(2).toDouble(),
                             row.value(3).toDouble(), row.value(4).toDouble()});
        },
        error);
    return times;
}

// SQL for the value at `share` of a group's sorted times (their rank from 0,
// their count n): between the two nearest ranks, as a quantile of n values is
// (TimesOf).
QString Quantile(double share) {
    const QString at = QString("(%1 * (n - 1))").arg(share);
    const QString below = QString("CAST(%1 AS INTEGER)").arg(at);
    const QString low = QString("max(CASE WHEN rank = %1 THEN ms END)").arg(below);
    const QString high = QString("max(CASE WHEN rank = min(%1 + 1, n - 1) THEN ms END)").arg(below);
    return QString("%1 + (%2 - %3) * (%4 - %1)").arg(low, at, below, high);
}

// Each device's response times, when the period's answers came from more
// than one: the trainings' counts tell which devices, and only then are the
// answers' times sorted by the database.
std::vector<DeviceTimes> Devices(const QSqlDatabase& db, long long patient, const DateRange& range,
                                 QSqlError& error) {
    int used = 0;
    EachRow(
        db,
        "SELECT count(DISTINCT c.device) FROM trainings t JOIN answer_counts c ON c.training = t.id WHERE "
        "t.patient = ? AND t.date >= ? AND t.date <= ? AND c.device != '' AND c.answered > 0",
        patient, range, [&](const QSqlQuery& row) { used = row.value(0).toInt(); }, error);
    std::vector<DeviceTimes> devices;
    if (used < 2) {
        return devices;
    }
    const QString statement =
        QString(
            "WITH timed AS (SELECT a.device AS device, a.responseMs AS ms, row_number() OVER (PARTITION BY "
            "a.device ORDER BY a.responseMs) - 1 AS rank, count(*) OVER (PARTITION BY a.device) AS n%1%2 "
            "AND a.responseMs >= 0 AND a.device != '') SELECT device, n, %3, %4, %5 FROM timed GROUP BY "
            "device")
            .arg(kPeriodAnswers, kAnswered, Quantile(0.5), Quantile(0.25), Quantile(0.75));
    EachRow(
        db, statement, patient, range,
        [&](const QSqlQuery& row) {
            devices.push_back({DeviceFromWord(Utf8(row.value(0).toString())), row.value(1).toInt(),
                               row.value(2).toDouble(), row.value(3).toDouble(), row.value(4).toDouble()});
        },
        error);
    std::ranges::sort(devices, {}, &DeviceTimes::device);
    return devices;
}

} // namespace

// Items by their text and their own picture, the most missed first and,
// among as often missed, those more seldom right.
std::vector<MissedItem> ReadMissedItems(const QSqlDatabase& db, long long patient, const DateRange& range,
                                        std::size_t limit, QSqlError& error) {
    std::vector<MissedItem> missed;
    const QString statement =
        QString(
            "SELECT a.item, coalesce(a.picture, ''), count(*) AS asked, total(a.outcome = 'right') AS right"
            "%1%2 GROUP BY 1, 2 HAVING right < asked ORDER BY asked - right DESC, right / asked, 1, 2 "
            "LIMIT %3")
            .arg(kPeriodAnswers, kAnswered)
            .arg(limit);
    EachRow(
        db, statement, patient, range,
        [&](const QSqlQuery& row) {
            missed.push_back({Utf8(row.value(0).toString()), Utf8(row.value(1).toString()), TallyAt(row, 2)});
        },
        error);
    return missed;
}

AnswerFigures ReadAnswerFigures(const QSqlDatabase& db, long long patient, const DateRange& range,
                                std::size_t missedItems, QSqlError& error) {
    AnswerFigures figures;
    CountAnswers(db, patient, range, figures, error);
    figures.times = Times(db, patient, range, error);
    figures.devices = Devices(db, patient, range, error);
    if (missedItems > 0) {
        figures.missed = ReadMissedItems(db, patient, range, missedItems, error);
    }
    return error.isValid() ? AnswerFigures{} : figures;
}

Tally ReadAnswerTally(const QSqlDatabase& db, long long patient, const DateRange& range, QSqlError& error) {
    Tally tally;
    EachRow(
        db, QString("SELECT count(*), total(a.outcome = 'right')%1%2").arg(kPeriodAnswers, kAnswered),
        patient, range, [&](const QSqlQuery& row) { tally = TallyAt(row, 0); }, error);
    return tally;
}
