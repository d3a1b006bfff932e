/*
 * Draws probes as percent correct over time, with a line for each item set and phase, vertical
 * lines where the phase changes and triangles for standardised tests. MakeProbeChart first
 * collects the series while one time span grows with the probes and tests; the axes are made from
 * that span, and only then are the series added and attached. PhaseChanges compares neighbouring
 * probes, so they must come in the order they ran.
 */
#include "ProbeChart.h"

#include "ChartParts.h"
#include "LocalTimes.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

// PhaseName indexes this with the phase's numeric value, so the order here must follow the enum.
constexpr std::array<const char*, 3> kPhaseNames = {"linia bazowa", "terapia", "po terapii"};
const QColor kTrainedColour(0x20, 0x9f, 0xdf); // the theme's first colour, kept whatever is added first
const QColor kTestColour(0xb0, 0x30, 0x30);
constexpr double kTestMarkerSize = 12.0;
constexpr double kSetLineWidth = 2.0; // read from across a desk, and in print
// The vertical lines reach the percent axis's ends (MakePercentAxis).
constexpr double kAxisLow = -4.0;
constexpr double kAxisHigh = 104.0;

// Each set's line of one phase; the set's first line alone in the legend.
class SetLines {
public:
    SetLines(QChart& chart, ItemSet set) : chart_(chart), set_(set) {}
    void Add(ProbePhase phase, qint64 ms, double percent) {
        // A phase seen for the first time gets a null entry in the map, and its first point
        // creates the line. Separate lines leave a gap between phases instead of joining them.
        QLineSeries*& line = lines_[phase];
        if (line == nullptr) {
            line = MarkedSeries(chart_, set_ == ItemSet::Trained ? "ćwiczone" : "kontrolne");
            if (set_ == ItemSet::Control) {
                MarkAsSecond(*line);
            } else {
                line->setColor(kTrainedColour);
            }
            QPen pen = line->pen();
            pen.setWidthF(kSetLineWidth);
            line->setPen(pen);
        }
        line->append(static_cast<qreal>(ms), percent);
    }
    // Ordered by phase value, not by when the points were added; the first line returned is the
    // one that keeps the set's legend entry.
    std::vector<QLineSeries*> Lines() const {
        std::vector<QLineSeries*> lines;
        for (const auto& [phase, line] : lines_) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    QChart& chart_;
    ItemSet set_;
    std::map<ProbePhase, QLineSeries*> lines_;
};

QLineSeries* PhaseLine(QChart& chart, const PhaseChange& change) {
    // The chart is the parent from the start, so the line has an owner before it is added as a
    // series.
    auto* line = new QLineSeries(&chart);
    line->setName(change.to == ProbePhase::Therapy ? "początek terapii" : "koniec terapii");
    QPen pen(change.to == ProbePhase::Therapy ? QColor(0x55, 0x55, 0x55) : QColor(0x99, 0x66, 0x00));
    pen.setWidthF(1.5);
    pen.setStyle(change.to == ProbePhase::Therapy ? Qt::DashLine : Qt::DashDotLine);
    line->setPen(pen);
    // Two points at the same time make the line vertical.
    line->append(static_cast<qreal>(change.ms), kAxisLow);
    line->append(static_cast<qreal>(change.ms), kAxisHigh);
    return line;
}

QScatterSeries* TestMarks(QChart& chart, const std::vector<StandardTest>& tests, LocalTimes& times,
                          TimeSpan& span) {
    auto* marks = new QScatterSeries(&chart);
    marks->setName("test standaryzowany"); // its marks labelled with the share of the maximum
    marks->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    marks->setMarkerSize(kTestMarkerSize);
    marks->setColor(kTestColour);
    marks->setBorderColor(kTestColour);
    marks->setPointLabelsFormat("@yPoint%");
    marks->setPointLabelsVisible(true);
    marks->setPointLabelsClipping(false);
    for (const StandardTest& test : tests) {
        // Without a maximum above 0 there is no share to compute; such a test does not widen the
        // time span either.
        if (test.maxScore <= 0.0) {
            continue;
        }
        const qint64 when = times.NoonMs(test.date);
        span.Add(when);
        // The label prints the y value itself, so it is rounded here: 37 of 45 is 82.2 and reads
        // 82%.
        marks->append(static_cast<qreal>(when), std::round(100.0 * test.score / test.maxScore));
    }
    return marks;
}

QString Title(const std::vector<ProbeRow>& probes) {
    const QString title = "Sesje próbne: % poprawnych odpowiedzi w zestawach";
    return probes.empty() ? title + "<br>(jeszcze żadnej sesji próbnej)" : title;
}

} // namespace

const char* PhaseName(ProbePhase phase) {
    return kPhaseNames[static_cast<std::size_t>(phase)];
}

std::vector<PhaseChange> PhaseChanges(const std::vector<ProbeRow>& probes, const PhaseDates& dates) {
    std::vector<PhaseChange> changes;
    LocalTimes times;
    // Starts at the second probe, so none or a single one gives no change.
    for (std::size_t i = 1; i < probes.size(); ++i) {
        const ProbePhase to = probes[i].phase;
        if (to == probes[i - 1].phase) {
            continue;
        }
        const qint64 before = times.Ms(probes[i - 1].date);
        const qint64 after = times.Ms(probes[i].date);
        // The therapy ends with its last day: maintenance from the next midnight.
        const std::optional<qint64> known =
            to == ProbePhase::Therapy && dates.therapyStart ? std::optional(times.Ms(*dates.therapyStart))
            : to == ProbePhase::Maintenance && dates.therapyEnd
                ? std::optional(times.Ms(*dates.therapyEnd + "T23:59:59.999") + 1)
                : std::nullopt;
        // A known date counts only when it falls after the old phase's last probe and no later
        // than the new phase's first; otherwise the line goes halfway. With probes at 1000 and
        // 3000, a date of 2500 is used, while 3500 gives 2000.
        const bool between = known && *known > before && *known <= after;
        changes.push_back({between ? *known : before + (after - before) / 2, to});
    }
    return changes;
}

QChart* MakeProbeChart(const std::vector<ProbeRow>& probes, const std::vector<StandardTest>& tests,
                       const PhaseDates& phaseDates) {
    QChart* chart = NewChart();
    chart->setTitle(Title(probes));
    LocalTimes times;
    TimeSpan span;
    SetLines trained(*chart, ItemSet::Trained);
    SetLines control(*chart, ItemSet::Control);
    for (const ProbeRow& probe : probes) {
        const qint64 when = times.Ms(probe.date);
        span.Add(when);
        for (auto [set, lines] :
             {std::pair{ItemSet::Trained, &trained}, std::pair{ItemSet::Control, &control}}) {
            // A set without a share in this probe gets no point, which would otherwise read as 0%;
            // a share of 0.75 is plotted as 75.
            if (const std::optional<double> share = probe.Share(set)) {
                lines->Add(probe.phase, when, 100.0 * *share);
            }
        }
    }
    std::vector<QXYSeries*> plotted;
    for (const SetLines* lines : {&trained, &control}) {
        for (QLineSeries* line : lines->Lines()) {
            plotted.push_back(line);
        }
    }
    // Marks where the set lines end in the list; the legend loop below tells them from the later
    // series by this index.
    const std::size_t setLines = plotted.size();
    // A change lies between two probes, so the span covers it already.
    for (const PhaseChange& change : PhaseChanges(probes, phaseDates)) {
        plotted.push_back(PhaseLine(*chart, change));
    }
    if (!tests.empty()) {
        plotted.push_back(TestMarks(*chart, tests, times, span));
    }
    // With no probe and no usable test the date axis still needs a time, so it gets the present
    // one.
    if (span.Empty()) {
        span.Add(QDateTime::currentMSecsSinceEpoch());
    }
    QDateTimeAxis* dates = MakeDateAxis(*chart, span.first, span.last, "data sesji próbnej");
    QValueAxis* percent = MakePercentAxis(*chart, "% poprawnych");
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    for (QXYSeries* series : plotted) {
        // A series can be attached only to axes the chart already has, and after it has been added
        // itself.
        chart->addSeries(series);
        series->attachAxis(dates);
        series->attachAxis(percent);
    }
    MarkFewPoints(*chart);
    // One legend entry a name: a set's later phases and a second change of
    // the same kind say nothing new.
    QStringList named;
    for (std::size_t i = 0; i < plotted.size(); ++i) {
        QXYSeries* series = plotted[i];
        // The ends of a phase line are not measurements, so they show no points. The cast leaves
        // out the test marks, which are a scatter series after the same index.
        if (i >= setLines && qobject_cast<QLineSeries*>(series) != nullptr) {
            series->setPointsVisible(false);
        }
        // Looked up before the name is added, or every series would find itself and lose its
        // legend entry.
        const bool first = !named.contains(series->name());
        named.append(series->name());
        for (QLegendMarker* marker : chart->legend()->markers(series)) {
            marker->setVisible(first);
        }
    }
    return chart;
}
