/*
 * Gathers a patient's period from the store into one ReportContent and derives its dates from what
 * was read. The trainings and counts come first; ReadRestOfReport then adds what builds on them,
 * since First(), Last() and Previous() fall back on the trainings when an end of the range is
 * open. The dates are worked out anew at each call, so they follow range, trainings and issued.
 */
#include "ReportContent.h"

#include "ResultsText.h"

namespace {

// Keeps the first ten characters, so a time is dropped: 2026-03-01T09:30:00 gives 1 March.
QDate Day(const std::string& text) {
    return QDate::fromString(QString::fromStdString(text.substr(0, 10)), Qt::ISODate);
}

std::string Text(const QDate& day) {
    return day.toString(Qt::ISODate).toStdString();
}

} // namespace

// Takes front() as the oldest training, so the rows must be in date order. Without trainings,
// min() keeps the start from falling after an end that lies in the past.
QDate ReportContent::First() const {
    return !range.from.empty()  ? Day(range.from)
           : !trainings.empty() ? Day(trainings.front().date)
                                : std::min(issued, Last());
}

QDate ReportContent::Last() const {
    return !range.to.empty() ? Day(range.to) : !trainings.empty() ? Day(trainings.back().date) : issued;
}

QString ReportContent::Period() const {
    return QString("od %1 do %2").arg(First().toString("dd.MM.yyyy"), Last().toString("dd.MM.yyyy"));
}

DateRange ReportContent::Previous() const {
    // Both end days count, hence the one added: 1 to 31 March 2026 is 31 days, so the previous
    // period runs from 29 January to 28 February.
    const qint64 days = First().daysTo(Last()) + 1;
    return {Text(First().addDays(-days)), Text(First().addDays(-1))};
}

double ReportContent::WorkTime() const {
    double days = 0.0;
    for (const TrainingRow& row : trainings) {
        days += row.workTime;
    }
    return days;
}

ReportContent ReadReportContent(PatientStore& store, long long patient, const std::string& name,
                                const DateRange& range, const ModuleSettings& module, ReportDepth depth) {
    ReportContent content;
    content.patient = name;
    content.range = range;
    content.trainings = store.History(patient, range);
    content.figures = store.Figures(patient, range, 0);
    if (depth == ReportDepth::Whole) {
        ReadRestOfReport(content, store, patient, module);
    }
    return content;
}

void ReadRestOfReport(ReportContent& content, PatientStore& store, long long patient,
                      const ModuleSettings& module) {
    content.figures.missed = store.MissedItems(patient, content.range, kMissedItems);
    std::vector<std::string> pictures;
    for (const MissedItem& item : content.figures.missed) {
        pictures.push_back(item.picture);
    }
    content.thumbnails = store.Thumbnails(pictures);
    content.note = store.Note(patient);
    content.previous = store.AnswersTally(patient, content.Previous());
    content.evidence =
        ReadEvidence(store, patient, content.range, Text(content.First()), Text(content.Last()));
    // back() needs at least one training; an empty period leaves the settings empty.
    if (!content.trainings.empty()) {
        content.settings =
            module.Words(module.Parse(AnsiString::FromUtf8(store.SettingsText(content.trainings.back().id))));
    }
    content.complete = true;
}
