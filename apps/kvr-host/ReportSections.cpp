#include "ReportSections.h"

#include "AnswerCharts.h"
#include "ChartParts.h"
#include "HistoryChart.h"
#include "ReportPages.h"
#include "ResultsText.h"
#include "TaskNames.h"
#include "Utf8.h"

#include <QChart>

#include <memory>

namespace {

const QSize kPlotPixels(760, 300);

QString Percent(const Tally& tally) {
    return tally.asked > 0 ? PercentText(tally.right, tally.asked) + "%" : QString("—");
}

QImage Plot(QChart* chart) {
    const std::unique_ptr<QChart> owned(chart);
    return RenderChart(*owned, kPlotPixels);
}

void Heading(const ReportContent& c, ReportPages& pages) {
    const Tally& all = c.figures.all;
    pages.Title("Raport z terapii");
    pages.Facts({"Pacjent: " + Utf8(c.patient), "Okres: " + c.Period(),
                 "Liczba treningów: " + QString::number(c.trainings.size()),
                 "Czas pracy: " + DurationText(c.WorkTime()),
                 QString("Odpowiedzi: %1, dobrych: %2 (%3), zadań pominiętych: %4, przerwanych: %5")
                     .arg(QString::number(all.asked), QString::number(all.right), Percent(all),
                          QString::number(c.figures.skipped), QString::number(c.figures.aborted))});
}

void Trainings(const ReportParts& parts, ReportPages& pages) {
    std::vector<ReportPages::Column> columns;
    const double shares[] = {0.19, 0.12, 0.1, 0.11, 0.1, 0.11, 0.15, 0.12};
    const QStringList headers = HistoryHeaders();
    for (qsizetype i = 0; i < headers.size(); ++i) {
        columns.push_back({headers[i], shares[i]});
    }
    pages.Heading("Treningi");
    pages.Table(columns, parts.trainingRows);
}

void Groups(const QString& title, const QString& what, const std::vector<GroupFigures>& groups,
            ReportPages& pages) {
    pages.Heading(title);
    if (groups.empty()) {
        pages.Text("Brak odpowiedzi.");
        return;
    }
    std::vector<QStringList> rows;
    for (const GroupFigures& group : groups) {
        rows.push_back({group.name, QString::number(group.total.asked), QString::number(group.total.right),
                        Percent(group.total)});
    }
    pages.Table({{what, 0.4, true}, {"Odpowiedzi", 0.2}, {"Dobrze", 0.2}, {"% dobrych", 0.2}}, rows);
}

// Seconds with a decimal, as the user's locale writes them.
QString Seconds(double ms) {
    return DecimalText(ms / 1000.0, 1);
}

// Only when the patient answered with more than one device.
void Devices(const ReportContent& c, ReportPages& pages) {
    if (c.figures.devices.empty()) {
        return;
    }
    pages.Heading("Czas odpowiedzi według urządzenia");
    std::vector<QStringList> rows;
    for (const DeviceTimes& d : c.figures.devices) {
        rows.push_back({DeviceName(d.device), QString::number(d.timed), Seconds(d.medianMs),
                        Seconds(d.lowerMs) + " – " + Seconds(d.upperMs)});
    }
    pages.Table(
        {{"Urządzenie", 0.3, true}, {"Odpowiedzi", 0.2}, {"Mediana [s]", 0.2}, {"Środkowa połowa [s]", 0.3}},
        rows);
}

void Missed(const ReportContent& c, const ReportParts& parts, ReportPages& pages) {
    pages.Heading("Najczęściej mylone");
    if (c.figures.missed.empty()) {
        pages.Text("W tym okresie pacjent nie pomylił się ani razu.");
        return;
    }
    std::vector<QStringList> rows;
    std::vector<QImage> pictures;
    for (const MissedItem& item : c.figures.missed) {
        rows.push_back(
            {"", Utf8(item.item), QString::number(item.tally.asked), QString::number(item.tally.right)});
        const auto found = parts.thumbnails.find(item.picture);
        pictures.push_back(found != parts.thumbnails.end() ? found->second : QImage());
    }
    pages.Table({{"Obrazek", 0.14}, {"Słowo lub zdanie", 0.56, true}, {"Zadane", 0.15}, {"Dobrze", 0.15}},
                rows, pictures);
}

// The settings in the panel's words, each frame's name once.
void Settings(const ReportContent& c, ReportPages& pages) {
    pages.Heading("Ustawienia na koniec okresu");
    pages.Text("Ustawienia, z którymi zakończył się ostatni trening okresu:");
    std::vector<QStringList> rows;
    std::string group;
    for (const SettingInWords& setting : c.settings) {
        rows.push_back({setting.group != group ? Utf8(setting.group) : QString(), Utf8(setting.label),
                        Utf8(setting.value)});
        group = setting.group;
    }
    pages.Table({{"Ramka panelu", 0.34, true}, {"Ustawienie", 0.42, true}, {"Wartość", 0.24, true}}, rows);
}

} // namespace

ReportParts MakeReportParts(const ReportContent& content) {
    ReportParts parts;
    if (content.trainings.empty()) {
        return parts;
    }
    const AnswerFigures& f = content.figures;
    parts.plots = {Plot(MakeHistoryChart(content.trainings)),
                   Plot(MakeAccuracyChart(f.taskTypes, "Dobre odpowiedzi według rodzaju zadań")),
                   Plot(MakeAccuracyChart(f.categories, "Dobre odpowiedzi według kategorii")),
                   Plot(MakeResponseChart(f.times))};
    for (const TrainingRow& row : content.trainings) {
        parts.trainingRows.push_back(HistoryCells(row));
    }
    for (const auto& [name, jpeg] : content.thumbnails) {
        parts.thumbnails[name] = QImage::fromData(QByteArray::fromStdString(jpeg));
    }
    return parts;
}

void LayOutReport(const ReportContent& content, const ReportParts& parts, ReportPages& pages) {
    Heading(content, pages);
    if (content.trainings.empty()) {
        pages.Text("W tym okresie pacjent nie miał żadnego treningu.", true);
        return;
    }
    Trainings(parts, pages);
    pages.Heading("Wykresy");
    for (const QImage& plot : parts.plots) {
        pages.Picture(plot);
    }
    Groups("Dobre odpowiedzi według rodzaju zadań", "Rodzaj zadań", content.figures.taskTypes, pages);
    Groups("Dobre odpowiedzi według kategorii", "Kategoria", content.figures.categories, pages);
    Devices(content, pages);
    Missed(content, parts, pages);
    Settings(content, pages);
}
