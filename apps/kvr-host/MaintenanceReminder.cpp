/*
 * Works out which probes are due after a therapy and words a reminder for the first one open.
 * MaintenanceDue pairs the sorted maintenance probes with the due days, and RemindMaintenance
 * takes that list and compares the open day with today. Both read dates through Day(), and an
 * invalid one ends in an empty result.
 */
#include "MaintenanceReminder.h"

#include "Utf8.h"

#include <QDate>
#include <QString>

#include <algorithm>

namespace {

// A probe a week early counts: the clinic's next appointment may fall so.
constexpr int kEarlyDays = 7;

// Takes the first ten characters, so a full time works like a day alone; other text gives an
// invalid date.
QDate Day(const std::string& text) {
    return QDate::fromString(QString::fromStdString(text.substr(0, 10)), Qt::ISODate);
}

QString Days(qint64 days) {
    return days == 1 ? QString("1 dzień") : QString("%1 dni").arg(days);
}

QString Weeks(int weeks) {
    // Polish plural: 22 takes "tygodnie", but 12 and 5 take "tygodni".
    return weeks == 1 ? QString("1 tydzień")
           : weeks % 10 >= 2 && weeks % 10 <= 4 && (weeks % 100 < 12 || weeks % 100 > 14)
               ? QString("%1 tygodnie").arg(weeks)
               : QString("%1 tygodni").arg(weeks);
}

} // namespace

std::vector<MaintenanceProbeDue> MaintenanceDue(const std::string& therapyEnd,
                                                const std::vector<ProbeRow>& probes,
                                                const std::vector<int>& weeks) {
    const QDate end = Day(therapyEnd);
    if (!end.isValid()) {
        return {};
    }
    std::vector<QDate> maintenance;
    for (const ProbeRow& probe : probes) {
        if (probe.phase == ProbePhase::Maintenance && Day(probe.date).isValid()) {
            maintenance.push_back(Day(probe.date));
        }
    }
    std::ranges::sort(maintenance);
    std::vector<MaintenanceProbeDue> due;
    // `next` only moves forward, which uses each probe once at most and needs `weeks` in ascending
    // order.
    auto next = maintenance.begin();
    for (const int w : weeks) {
        const QDate day = end.addDays(7LL * w);
        // With an end on 2026-03-01, four weeks fall on 2026-03-29 and probes count from
        // 2026-03-22. A single probe on 2026-06-01 closes that day and leaves the twelve-week one
        // open.
        next = std::find_if(next, maintenance.end(),
                            [&](const QDate& probe) { return probe >= day.addDays(-kEarlyDays); });
        const bool done = next != maintenance.end();
        if (done) {
            ++next;
        }
        due.push_back({w, Utf8(day.toString(Qt::ISODate)), done});
    }
    return due;
}

std::optional<MaintenanceReminder> RemindMaintenance(const std::vector<MaintenanceProbeDue>& due,
                                                     const std::string& today) {
    const auto open = std::ranges::find(due, false, &MaintenanceProbeDue::done);
    const QDate now = Day(today);
    if (open == due.end() || !now.isValid()) {
        return std::nullopt;
    }
    const QDate day = Day(open->day);
    // Negative once the day has passed, hence the sign change for the overdue text.
    const qint64 left = now.daysTo(day);
    const QString what = QString("Sesja próbna po terapii (%1 po jej zakończeniu): ").arg(Weeks(open->weeks));
    const QString date = day.toString("dd.MM.yyyy");
    const QString when =
        left > 0    ? QString("%1, za %2.").arg(date, Days(left))
        : left == 0 ? QString("dziś, %1.").arg(date)
                    : QString("termin minął %1 (%2 temu); przeprowadź ją przyciskiem „Sesja próbna”.")
                          .arg(date, Days(-left));
    // An overdue probe stays due, as its negative number is below the limit too.
    return MaintenanceReminder{Utf8(what + when), left <= kEarlyDays};
}
