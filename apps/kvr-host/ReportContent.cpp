#include "ReportContent.h"

#include "ResultsText.h"

#include <QDate>

namespace {

QString Day(const std::string& day) {
    return QDate::fromString(QString::fromStdString(day.substr(0, 10)), Qt::ISODate).toString("dd.MM.yyyy");
}

} // namespace

QString ReportContent::Period() const {
    const QString from = !range.from.empty() ? Day(range.from)
                         : trainings.empty() ? QString()
                                             : Day(trainings.front().date);
    const QString to = !range.to.empty()   ? Day(range.to)
                       : trainings.empty() ? QString()
                                           : Day(trainings.back().date);
    if (from.isEmpty() && to.isEmpty()) {
        return "wszystkie treningi";
    }
    return QString("od %1 do %2")
        .arg(from.isEmpty() ? "pierwszego treningu" : from, to.isEmpty() ? "ostatniego treningu" : to);
}

double ReportContent::WorkTime() const {
    double days = 0.0;
    for (const TrainingRow& row : trainings) {
        days += row.workTime;
    }
    return days;
}

ReportContent ReadReportContent(PatientStore& store, long long patient, const std::string& name,
                                const DateRange& range, const ModuleSettings& module) {
    ReportContent content;
    content.patient = name;
    content.range = range;
    content.trainings = store.History(patient, range);
    content.figures = FigureAnswers(store.Answers(patient, range), kMissedItems);
    std::vector<std::string> pictures;
    for (const MissedItem& item : content.figures.missed) {
        pictures.push_back(item.picture);
    }
    content.thumbnails = store.Thumbnails(pictures);
    if (!content.trainings.empty()) {
        content.settings =
            module.Words(module.Parse(AnsiString::FromUtf8(content.trainings.back().settingsText)));
    }
    return content;
}
