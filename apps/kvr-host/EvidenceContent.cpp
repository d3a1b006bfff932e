#include "EvidenceContent.h"

#include "PatientStore.h"

#include <QDate>

#include <algorithm>
#include <map>

namespace {

QDate Day(const std::string& day) {
    return QDate::fromString(QString::fromStdString(day.substr(0, 10)), Qt::ISODate);
}

QDate Monday(const QDate& date) {
    return date.addDays(1 - date.dayOfWeek());
}

bool UpTo(const std::string& date, const std::string& lastDay) {
    return date.substr(0, lastDay.size()) <= lastDay;
}

// The weeks of `dose` (by their Mondays) and those between them, each
// Monday to Sunday, the weeks without a training at 0: from the first
// training's week, or `firstDay`'s when later, to the week of `lastDay`, or
// this week when that is earlier; none without a training.
std::vector<WeekDose> EveryWeek(const std::vector<WeekDose>& dose, const std::string& firstDay,
                                const std::string& lastDay) {
    std::map<std::string, WeekDose> byMonday;
    for (const WeekDose& week : dose) {
        byMonday[week.monday] = week;
    }
    std::vector<WeekDose> weeks;
    if (dose.empty()) {
        return weeks;
    }
    const QDate last = std::min(Monday(Day(lastDay)), Monday(QDate::currentDate()));
    const QDate first = std::max(Monday(Day(firstDay)), Monday(Day(dose.front().monday)));
    for (QDate monday = first; monday.isValid() && monday <= last; monday = monday.addDays(7)) {
        const std::string key = monday.toString(Qt::ISODate).toStdString();
        const auto found = byMonday.find(key);
        weeks.push_back(found != byMonday.end() ? found->second : WeekDose{key, 0.0, 0});
    }
    return weeks;
}

} // namespace

EvidenceContent ReadEvidence(PatientStore& store, long long patient, const DateRange& period,
                             const std::string& firstDay, const std::string& lastDay) {
    EvidenceContent evidence;
    for (const ItemRole& role : store.ItemRoles(patient)) {
        ++(role.set == ItemSet::Trained ? evidence.trainedItems : evidence.controlItems);
    }
    if (store.NextProbeSession(patient) > 1) { // a probe was kept: the trainings are read
        evidence.probes = store.Probes(patient);
    }
    std::erase_if(evidence.probes, [&](const ProbeRow& probe) { return !UpTo(probe.date, lastDay); });
    evidence.tests = store.StandardTests(patient);
    std::erase_if(evidence.tests, [&](const StandardTest& test) { return !UpTo(test.date, lastDay); });
    evidence.doseTarget = store.WeeklyDoseTarget(patient);
    if (evidence.Empty()) {
        return evidence;
    }
    evidence.therapyStart = store.TherapyStart(patient);
    evidence.therapyEnd = store.TherapyEnd(patient);
    evidence.dose = EveryWeek(store.WeeklyDose(patient, period), firstDay, lastDay);
    evidence.errors = store.Errors(patient, period);
    return evidence;
}
