/*
 * Writes the evidence part of a patient's report into a ReportPages. LayOutEvidence drives it and
 * fixes the order: the probe facts first, then either a sentence that there are no probes or the
 * baseline note, plot, probe table, phase means and effect sizes, and last the dose, the errors
 * and the tests. Each section reads the same EvidenceContent and adds its own headings, facts and
 * tables, keeping no state between calls. The small functions at the top turn days, tallies,
 * scores and shares into the Polish text of the cells.
 */
#include "EvidenceSections.h"

#include "EffectTexts.h"
#include "ProbeChart.h"
#include "ReportPages.h"
#include "ResultsText.h"
#include "Utf8.h"

#include <QChart>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Fewer baseline probes than this make a short baseline.
constexpr int kBaselineNeeded = 3;

// Only the first ten characters count, so a bare day and a local time such as 2024-03-05T10:15
// both give 05.03.2024. Text that is no date gives an empty string, because an invalid QDate
// formats as one.
QString Day(const std::string& iso) {
    return QDate::fromString(QString::fromStdString(iso.substr(0, 10)), Qt::ISODate).toString("dd.MM.yyyy");
}

// "9 z 10 (90%)"; a dash when none of the set's items was answered.
QString Score(const Tally& tally) {
    return tally.asked > 0 ? QString("%1 z %2 (%3%)")
                                 .arg(tally.right)
                                 .arg(tally.asked)
                                 .arg(PercentText(tally.right, tally.asked))
                           : QString("—");
}

// A score or a maximum as the therapist wrote it: whole, or with one decimal.
QString Number(double value) {
    // 27.0 equals its own rounding and prints as 27; 27.5 does not and prints as 27,5.
    return DecimalText(value, value == std::round(value) ? 0 : 1);
}

// A share of right answers (0 to 1) in whole percent: "23%".
QString ShareText(double share) {
    return DecimalText(100.0 * share, 0) + "%";
}

// The phase the later probes are of: the maintenance, or the therapy while
// there is no maintenance probe yet.
QString Later(const ProbeSeries& series) {
    return series.maintenance.empty() ? QString("w trakcie terapii") : QString("po terapii");
}

// The effect sizes of one set, each a line "name: value (what it comes
// from)", or "nie można obliczyć" and why.
QStringList EffectSizeLines(const ProbeSeries& series) {
    using namespace ProbeStatistics;
    // Both means serve the d line and the gain line, and are printed only where that figure has a
    // value.
    const QString before = ShareText(Mean(series.baseline));
    const QString after = ShareText(Mean(LaterProbes(series)));
    const Figure d = BeesonRobeyD(series);
    QString dLine = "d Beesona i Robeya: " + FigureText(d);
    if (d.value) {
        // All four texts go into one arg call, so the percent sign inside a share such as 23% is
        // not scanned again for markers.
        dLine += QString(" (średnia %1 %2 wobec %3 w linii bazowej, odchylenie standardowe linii bazowej %4 "
                         "pkt proc.)")
                     .arg(Later(series), after, before,
                          DecimalText(100.0 * SampleStandardDeviation(series.baseline), 1));
    }
    const TauUFigure tau = TauU(series);
    QString tauLine =
        "Tau-U (linia bazowa wobec terapii, z poprawką na trend linii bazowej): " + TauUText(tau);
    if (tau.tau) {
        tauLine += QString("; S = %1, par sesji: %2").arg(tau.s).arg(tau.pairs);
    }
    const Figure gain = ProportionOfMaximalGain(series);
    QString gainLine = "Odsetek maksymalnego przyrostu: " + FigureText(gain);
    if (gain.value) {
        // %2 stands twice, so one argument fills both places: a baseline of 20% and later probes
        // at 60% read (60% − 20%) / (100% − 20%).
        gainLine += QString(" ((%1 − %2) / (100% − %2))").arg(after, before);
    }
    return {dLine, tauLine, gainLine};
}

// The projection hands std::ranges::count the phase of each row, so rows are compared by phase
// alone.
int Count(const std::vector<ProbeRow>& probes, ProbePhase phase) {
    return static_cast<int>(
        std::ranges::count(probes, phase, [](const ProbeRow& probe) { return probe.phase; }));
}

// How many probes of each phase there are, and whether the baseline is long
// enough to measure the effect against.
QStringList ProbeFacts(const EvidenceContent& e, const QString& last) {
    // The set sizes and the end of the therapy are told without a probe too; the session counts
    // join them only once there is one.
    QStringList facts = {
        QString("Pozycje w zestawach: ćwiczone %1, kontrolne %2").arg(e.trainedItems).arg(e.controlItems),
        "Koniec terapii: " + (e.therapyEnd ? Day(*e.therapyEnd) : QString("terapia trwa"))};
    if (e.probes.empty()) {
        return facts;
    }
    facts << QString("Sesje próbne do %1: %2 (linia bazowa: %3, w trakcie terapii: %4, po terapii: %5)")
                 .arg(last)
                 .arg(e.probes.size())
                 .arg(Count(e.probes, ProbePhase::Baseline))
                 .arg(Count(e.probes, ProbePhase::Therapy))
                 .arg(Count(e.probes, ProbePhase::Maintenance));
    return facts;
}

// Adds a note when the baseline has fewer than kBaselineNeeded probes, and nothing when it is long
// enough. The effect sizes are still printed either way, so this is what warns the reader about
// them.
void ShortBaseline(const EvidenceContent& e, ReportPages& pages) {
    const int baseline = BaselineCount(e.probes);
    if (baseline >= kBaselineNeeded) {
        return;
    }
    // Only 0, 1 and 2 get here. Zero has its own sentence, 1 is written as a word and 2 takes the
    // plural "sesje próbne". Raising kBaselineNeeded above 5 would let 5 through, which needs
    // another Polish plural form.
    pages.Facts(
        {baseline == 0
             ? QString("Uwaga: brak linii bazowej: żadna sesja próbna nie odbyła się przed pierwszym "
                       "treningiem z zestawem ćwiczonym, więc skutku terapii nie ma z czym porównać.")
             : QString("Uwaga: linia bazowa jest krótka: %1 przed pierwszym treningiem z zestawem "
                       "ćwiczonym, a potrzeba co najmniej %2; wielkości efektu są przez to mniej pewne.")
                   .arg(baseline == 1 ? QString("jedna sesja próbna")
                                      : QString("%1 sesje próbne").arg(baseline))
                   .arg(kBaselineNeeded)});
}

void ProbeTable(const EvidenceContent& e, ReportPages& pages) {
    std::vector<QStringList> rows;
    for (const ProbeRow& probe : e.probes) {
        rows.push_back({QString::number(probe.number), Day(probe.date), PhaseName(probe.phase),
                        Score(probe.trained), Score(probe.control)});
    }
    // The numbers beside the headers are fractions that add up to 1, here as in the other tables;
    // a changed column has to be balanced by another.
    pages.Table({{"Sesja", 0.1}, {"Data", 0.18}, {"Faza", 0.22}, {"Ćwiczone", 0.25}, {"Kontrolne", 0.25}},
                rows);
}

// Each phase's mean share of right answers per set.
void PhaseMeans(const EvidenceContent& e, ReportPages& pages) {
    const ProbeSeries trained = SeriesOf(e.probes, ItemSet::Trained);
    const ProbeSeries control = SeriesOf(e.probes, ItemSet::Control);
    // A phase in which the set has no shares shows a dash, and Mean is not called on an empty
    // list.
    const auto mean = [](const std::vector<double>& shares) {
        return shares.empty() ? QString("—") : ShareText(ProbeStatistics::Mean(shares));
    };
    std::vector<QStringList> rows;
    for (const ProbePhase phase : {ProbePhase::Baseline, ProbePhase::Therapy, ProbePhase::Maintenance}) {
        // The return type is written out as a reference, since a deduced one would copy the
        // vector. It points into `trained` or `control`, which outlive the loop.
        const auto of = [phase](const ProbeSeries& series) -> const std::vector<double>& {
            return phase == ProbePhase::Baseline  ? series.baseline
                   : phase == ProbePhase::Therapy ? series.therapy
                                                  : series.maintenance;
        };
        // The count takes in each probe of the phase, whereas the means come from the series of
        // one set.
        rows.push_back({PhaseName(phase), QString::number(Count(e.probes, phase)), mean(of(trained)),
                        mean(of(control))});
    }
    pages.Table(
        {{"Faza", 0.3}, {"Sesje próbne", 0.2}, {"Ćwiczone: średnio", 0.25}, {"Kontrolne: średnio", 0.25}},
        rows);
}

void EffectSizes(const EvidenceContent& e, ReportPages& pages) {
    pages.Heading("Wielkość efektu");
    pages.Text("Wartość sesji próbnej to odsetek dobrych odpowiedzi na pozycje zestawu; wzory w podręczniku "
               "programu (README).");
    // The first pair is spelled out to fix the element type of the list; the second, in bare
    // braces, takes it over.
    for (const auto& [set, name] : {std::pair{ItemSet::Trained, "Zestaw ćwiczony"},
                                    {ItemSet::Control, "Zestaw kontrolny (pozycje nigdy nie ćwiczone)"}}) {
        pages.Text(name, true);
        const ProbeSeries series = SeriesOf(e.probes, set);
        // A set with no share in any phase gets a sentence here, so EffectSizeLines is not asked
        // for three figures that have nothing behind them.
        if (series.baseline.empty() && series.therapy.empty() && series.maintenance.empty()) {
            pages.Text("Żadna pozycja tego zestawu nie była zadana w sesjach próbnych.");
        } else {
            pages.Facts(EffectSizeLines(series));
        }
    }
}

// One pass over the weeks builds the rows and gathers the total minutes and the weeks that reached
// the target. The facts stand above the table but need those sums, so the rows wait in a vector
// until the facts are out.
void Dose(const EvidenceContent& e, ReportPages& pages) {
    pages.Heading("Dawka ćwiczeń");
    double minutes = 0.0;
    int reached = 0;
    std::vector<QStringList> rows;
    for (const WeekDose& week : e.dose) {
        minutes += week.minutes;
        const QDate monday = QDate::fromString(QString::fromStdString(week.monday), Qt::ISODate);
        QStringList row = {
            QString("%1 – %2").arg(monday.toString("dd.MM.yyyy"), monday.addDays(6).toString("dd.MM.yyyy")),
            QString::number(week.trainings), DecimalText(week.minutes, 0)};
        if (e.doseTarget) {
            // Reaching the target exactly counts: with a target of 150, a week of 150 minutes is
            // counted and shows 100%, one of 120 shows 80% and is not. The minutes are compared
            // unrounded, so 149.7 is not counted although it prints as 150.
            reached += week.minutes >= *e.doseTarget ? 1 : 0;
            row << DecimalText(100.0 * week.minutes / *e.doseTarget, 0) + "%";
        }
        rows.push_back(row);
    }
    QStringList facts = {"Cel tygodniowy: " + (e.doseTarget ? QString("%1 min ćwiczeń").arg(*e.doseTarget)
                                                            : QString("nie został ustalony"))};
    if (!e.dose.empty()) {
        // Weeks without a training are in the list at 0 and pull the mean down: 120, 0 and 60
        // minutes give 60. The check for an empty list above also keeps this from dividing by
        // zero.
        facts << QString("Średnio w tygodniu: %1 min (czas pracy treningów, bez przerw i sesji próbnych)")
                     .arg(DecimalText(minutes / static_cast<double>(e.dose.size()), 0));
        if (e.doseTarget) {
            facts << QString("Cel osiągnięty: w %1 z %2 tygodni").arg(reached).arg(e.dose.size());
        }
    }
    pages.Facts(facts);
    if (e.dose.empty()) {
        return;
    }
    // The loop gave each row four cells with a target and three without, so the headers must
    // follow the same condition.
    if (e.doseTarget) {
        pages.Table({{"Tydzień", 0.4}, {"Treningi", 0.2}, {"Minuty", 0.2}, {"% celu", 0.2}}, rows);
    } else {
        pages.Table({{"Tydzień", 0.5}, {"Treningi", 0.25}, {"Minuty", 0.25}}, rows);
    }
}

void Errors(const EvidenceContent& e, ReportPages& pages) {
    pages.Heading("Błędy według wybranego obrazka");
    pages.Text("Błędna odpowiedź treningu lub sesji próbnej w okresie raportu: obrazek z tej samej kategorii "
               "co cel (błąd związany) albo z innej (niezwiązany).");
    std::vector<QStringList> rows;
    const auto row = [&rows](const QString& name, const RelationCounts& counts) {
        rows.push_back({name, QString::number(counts.Wrong()), QString::number(counts.related),
                        QString::number(counts.unrelated), QString::number(counts.unknown)});
    };
    row(SetName(ItemSet::Trained), e.errors.trained);
    row(SetName(ItemSet::Control), e.errors.control);
    // Items outside both sets get a row only when one was answered wrongly; the trained and
    // control rows stay even at 0.
    if (e.errors.none.Wrong() > 0) {
        row("poza zestawami", e.errors.none);
    }
    pages.Table({{"Zestaw", 0.2},
                 {"Błędne", 0.14},
                 {"Związane", 0.18},
                 {"Niezwiązane", 0.18},
                 {"Bez danych o kategorii", 0.3}},
                rows);
}

void Tests(const EvidenceContent& e, ReportPages& pages) {
    pages.Heading("Testy standaryzowane");
    if (e.tests.empty()) {
        pages.Text("Nie wpisano wyników testów standaryzowanych.");
        return;
    }
    std::vector<QStringList> rows;
    for (const StandardTest& test : e.tests) {
        QString score = QString("%1 z %2").arg(Number(test.score), Number(test.maxScore));
        if (test.maxScore > 0.0) { // as the store takes them; a damaged row gets no share
            // A score of 24 out of 30 reads "24 z 30 (80%)".
            score += QString(" (%1%)").arg(DecimalText(100.0 * test.score / test.maxScore, 0));
        }
        rows.push_back({Utf8(test.name), Day(test.date), score});
    }
    pages.Table({{"Test", 0.55, true}, {"Data", 0.18}, {"Wynik", 0.27}}, rows);
}

} // namespace

void LayOutEvidence(const ReportContent& content, QChart* plot, ReportPages& pages) {
    const EvidenceContent& e = content.evidence;
    // Returning before the page break keeps an empty page out of the report.
    if (e.Empty()) {
        return;
    }
    pages.PageBreak();
    pages.Heading("Sesje próbne: zestaw ćwiczony i kontrolny");
    pages.Facts(ProbeFacts(e, content.Last().toString("dd.MM.yyyy")));
    // Content can be non-empty without a probe, through items in a set, a dose target or a test.
    // Then the parts built on probes are left out, while the dose, errors and tests below still
    // follow.
    if (e.probes.empty()) {
        pages.Text("Nie przeprowadzono jeszcze żadnej sesji próbnej.");
    } else {
        ShortBaseline(e, pages);
        // The chart is optional: with a null pointer the table and the means still carry the
        // numbers.
        if (plot != nullptr) {
            pages.Plot(*plot);
        }
        ProbeTable(e, pages);
        PhaseMeans(e, pages);
        EffectSizes(e, pages);
    }
    Dose(e, pages);
    Errors(e, pages);
    Tests(e, pages);
}
