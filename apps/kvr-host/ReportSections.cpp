#include "ReportSections.h"

#include "AnswerCharts.h"
#include "EvidenceSections.h"
#include "HistoryChart.h"
#include "ProbeChart.h"
#include "ReportPages.h"
#include "ResultsText.h"
#include "TaskNames.h"
#include "Utf8.h"

#include <QChart>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString Percent(const Tally& tally) {
    return tally.asked > 0 ? PercentText(tally.right, tally.asked) + "%" : QString("—");
}

QString Day(const QDate& day) {
    return day.toString("dd.MM.yyyy");
}

// The share of right answers against the period before: in whole percentage
// points, with its sign.
QString Change(const Tally& now, const Tally& before) {
    const auto points = static_cast<long>(std::lround(now.Percent() - before.Percent()));
    return points > 0   ? QString("+%1 pkt proc.").arg(points)
           : points < 0 ? QString("−%1 pkt proc.").arg(-points)
                        : QString("bez zmiany");
}

// The period's probes, which the list of trainings holds too.
int ProbeCount(const ReportContent& c) {
    return static_cast<int>(
        std::ranges::count_if(c.trainings, [](const TrainingRow& row) { return row.probeSession > 0; }));
}

void Heading(const ReportContent& c, ReportPages& pages) {
    pages.Title("Raport z terapii");
    QStringList facts = {"Pacjent: " + Utf8(c.patient), "Okres: " + c.Period()};
    if (!c.issuer.clinic.empty()) {
        facts << "Placówka: " + Utf8(c.issuer.clinic);
    }
    if (!c.issuer.therapist.empty()) {
        facts << "Terapeuta: " + Utf8(c.issuer.therapist);
    }
    facts << "Data wydania: " + Day(c.issued);
    pages.Facts(facts);
}

// The period in figures: the work, the share of right answers against the
// period of the same length before, the levels.
void Summary(const ReportContent& c, ReportPages& pages) {
    const AnswerFigures& f = c.figures;
    const DateRange before = c.Previous();
    const QString previous =
        QString("Poprzedni okres tej samej długości (od %1 do %2): ")
            .arg(Day(QDate::fromString(QString::fromStdString(before.from), Qt::ISODate)),
                 Day(QDate::fromString(QString::fromStdString(before.to), Qt::ISODate)));
    QStringList facts = {
        QString("Treningi: %1%2, czas pracy: %3 (bez przerw)")
            .arg(QString::number(c.trainings.size()),
                 ProbeCount(c) > 0 ? QString(" (w tym sesje próbne: %1)").arg(ProbeCount(c)) : QString(),
                 DurationText(c.WorkTime())),
        f.all.asked > 0 ? QString("Dobre odpowiedzi: %1 (%2 z %3)")
                              .arg(Percent(f.all), QString::number(f.all.right), QString::number(f.all.asked))
                        : QString("Dobre odpowiedzi: — (w tym okresie nie zapisano żadnej odpowiedzi)"),
        previous + (c.previous.asked == 0 ? QString("nie było w nim odpowiedzi")
                                          : QString("%1 dobrych odpowiedzi; zmiana: %2")
                                                .arg(Percent(c.previous), Change(f.all, c.previous))),
        QString("Poziom: na początku okresu %1, na końcu %2")
            .arg(c.trainings.front().levelStart)
            .arg(c.trainings.back().levelStop),
    };
    if (f.skipped > 0 || f.aborted > 0) {
        facts << QString("Zadania pominięte: %1, przerwane końcem treningu: %2 (nie liczą się do odsetka)")
                     .arg(f.skipped)
                     .arg(f.aborted);
    }
    pages.Facts(facts);
}

// A probe's line says "sesja próbna" where a training's says its levels:
// the level's column is wider then, taken from the date's room to spare.
void Trainings(const ReportContent& c, const ReportParts& parts, ReportPages& pages) {
    std::vector<ReportPages::Column> columns;
    std::array<double, 8> shares = {0.19, 0.11, 0.15, 0.1, 0.12, 0.11, 0.1, 0.12};
    if (ProbeCount(c) > 0) {
        shares[0] = 0.17;
        shares[1] = 0.13;
    }
    const QStringList headers = HistoryHeaders();
    for (qsizetype i = 0; i < headers.size(); ++i) {
        columns.push_back({headers[i], shares[static_cast<std::size_t>(i)]});
    }
    pages.Heading("Treningi");
    pages.Table(columns, parts.trainingRows);
}

void GroupTable(const QString& what, const std::vector<GroupFigures>& groups, ReportPages& pages) {
    std::vector<QStringList> rows;
    for (const GroupFigures& group : groups) {
        rows.push_back({group.name, QString::number(group.total.asked), QString::number(group.total.right),
                        Percent(group.total)});
    }
    pages.Table({{what, 0.4, true}, {"Odpowiedzi", 0.2}, {"Dobrze", 0.2}, {"% dobrych", 0.2}}, rows);
}

// The task types met in the period, named, when none of them has categories.
QString WithoutCategories(const AnswerFigures& f) {
    QStringList names;
    for (const GroupFigures& type : f.taskTypes) {
        names << type.name;
    }
    return QString("Zadania tego okresu (%1) nie dzielą się na kategorie: zestaw podstawowy i zadania "
                   "prawda-fałsz kategorii nie mają.")
        .arg(names.join(", "));
}

void Shares(const ReportContent& c, ReportPages& pages) {
    const AnswerFigures& f = c.figures;
    pages.Heading("Dobre odpowiedzi według rodzaju zadań");
    if (f.taskTypes.empty()) {
        pages.Text("W tym okresie nie zapisano żadnej odpowiedzi: moduł ćwiczeń ich nie przekazał.");
        return;
    }
    GroupTable("Rodzaj zadań", f.taskTypes, pages);
    pages.Heading("Dobre odpowiedzi według kategorii");
    if (f.categories.empty()) {
        pages.Text(WithoutCategories(f));
        return;
    }
    GroupTable("Kategoria", f.categories, pages);
}

// Seconds with a decimal, as the therapist reads numbers.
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
    if (c.figures.all.asked == 0) {
        return;
    }
    pages.Heading("Najczęściej mylone");
    if (c.figures.missed.empty()) {
        pages.Text("W tym okresie pacjent nie pomylił się ani razu.");
        return;
    }
    std::vector<QStringList> rows;
    std::vector<QImage> pictures;
    for (const MissedItem& item : c.figures.missed) {
        rows.push_back({"", Utf8(item.item), QString::number(item.tally.asked),
                        QString::number(item.Missed()), PercentText(item.Missed(), item.tally.asked) + "%"});
        const auto found = parts.thumbnails.find(item.picture);
        pictures.push_back(found != parts.thumbnails.end() ? found->second : QImage());
    }
    pages.Table({{"Obrazek", 0.14},
                 {"Słowo lub zdanie", 0.5, true},
                 {"Zadane", 0.12},
                 {"Pomyłki", 0.12},
                 {"% pomyłek", 0.12}},
                rows, pictures);
}

// The settings in the panel's words, each frame's name once.
void Settings(const ReportContent& c, ReportPages& pages) {
    pages.Heading("Ustawienia na koniec okresu");
    pages.Text("Ustawienia, z którymi zakończył się ostatni trening okresu (te, które w nim działały):");
    std::vector<QStringList> rows;
    std::string group;
    for (const SettingInWords& setting : c.settings) {
        rows.push_back({setting.group != group ? Utf8(setting.group) : QString(), Utf8(setting.label),
                        Utf8(setting.value)});
        group = setting.group;
    }
    pages.Table({{"Ramka panelu", 0.34, true}, {"Ustawienie", 0.42, true}, {"Wartość", 0.24, true}}, rows);
}

// The line to sign on, with the therapist's name when it is known.
void Signature(const ReportContent& c, ReportPages& pages) {
    pages.Signature(c.issuer.therapist.empty() ? QString("data i podpis terapeuty")
                                               : Utf8(c.issuer.therapist) + ": data i podpis");
}

} // namespace

ReportParts::ReportParts() = default;
ReportParts::~ReportParts() = default;
ReportParts::ReportParts(ReportParts&&) noexcept = default;
ReportParts& ReportParts::operator=(ReportParts&&) noexcept = default;

ReportParts MakeReportParts(const ReportContent& content) {
    ReportParts parts;
    if (content.trainings.empty()) {
        return parts;
    }
    const AnswerFigures& f = content.figures;
    const PlotPeriod period{content.First(), content.Last()};
    parts.plots.emplace_back(MakeHistoryChart(content.trainings));
    if (!f.taskTypes.empty()) {
        parts.plots.emplace_back(
            MakeAccuracyChart(f.taskTypes, "Dobre odpowiedzi według rodzaju zadań", period));
    }
    if (!f.categories.empty()) {
        parts.plots.emplace_back(
            MakeAccuracyChart(f.categories, "Dobre odpowiedzi według kategorii", period));
    }
    if (!f.times.empty()) {
        parts.plots.emplace_back(MakeResponseChart(f.times, period));
    }
    if (!content.evidence.probes.empty()) {
        parts.probePlot.reset(MakeProbeChart(content.evidence.probes, content.evidence.tests,
                                             {content.evidence.therapyStart, content.evidence.therapyEnd}));
    }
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
        Signature(content, pages);
        return;
    }
    Summary(content, pages);
    if (!content.note.empty()) {
        pages.Paragraph("Notatka terapeuty:", Utf8(content.note));
    }
    for (const std::unique_ptr<QChart>& plot : parts.plots) {
        pages.Plot(*plot);
    }
    Shares(content, pages);
    Devices(content, pages);
    Missed(content, parts, pages);
    Settings(content, pages);
    LayOutEvidence(content, parts.probePlot.get(), pages);
    Trainings(content, parts, pages);
    Signature(content, pages);
}
