// The probe plot the window and the report draw: each set's share per probe
// phase by phase, the phase changes between the probes, the standardised
// tests at their share of the maximum.
#include "ProbeChart.h"

#include "LocalTimes.h"

#include "platform/EventLoop.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

ProbeRow Probe(const std::string& date, ProbePhase phase, int trainedRight, int controlRight) {
    ProbeRow probe;
    probe.date = date;
    probe.phase = phase;
    probe.trained = {10, trainedRight};
    probe.control = {10, controlRight};
    return probe;
}

// A patient whose trained items go from 2 of 10 to 9 of 10 while the
// control items stay at 3 of 10.
std::vector<ProbeRow> Series() {
    return {Probe("2026-11-02T10:00:00.000", ProbePhase::Baseline, 2, 3),
            Probe("2026-11-04T10:00:00.000", ProbePhase::Baseline, 3, 3),
            Probe("2026-11-06T10:00:00.000", ProbePhase::Baseline, 2, 3),
            Probe("2026-11-20T10:00:00.000", ProbePhase::Therapy, 6, 3),
            Probe("2026-12-04T10:00:00.000", ProbePhase::Therapy, 8, 3),
            Probe("2027-01-08T10:00:00.000", ProbePhase::Maintenance, 9, 3)};
}

TEST(ProbeChart, PhaseChangesBetweenTheProbes) {
    const std::vector<PhaseChange> changes = PhaseChanges(Series());
    ASSERT_EQ(changes.size(), 2U);
    LocalTimes times;
    EXPECT_EQ(changes[0].to, ProbePhase::Therapy);
    EXPECT_EQ(changes[0].ms, times.Ms("2026-11-13T10:00:00.000"));
    EXPECT_EQ(changes[1].to, ProbePhase::Maintenance);
    EXPECT_EQ(changes[1].ms, (times.Ms("2026-12-04T10:00:00.000") + times.Ms("2027-01-08T10:00:00.000")) / 2);
    EXPECT_TRUE(PhaseChanges({}).empty());
    EXPECT_TRUE(PhaseChanges({Series().front()}).empty());
}

// Where the days of the changes are known, the lines stand on them: the
// therapy's first training, and the midnight after its last day. A day that
// does not lie between the two probes (a training moved in the history) is
// not believed.
TEST(ProbeChart, PhaseChangesOnTheirDays) {
    LocalTimes times;
    const std::string midway = "2026-11-13T10:00:00.000";
    const struct {
        PhaseDates dates;
        std::string therapy;
        std::string maintenance;
    } cases[] = {
        {{"2026-11-09T08:30:00.000", "2026-12-20"}, "2026-11-09T08:30:00.000", "2026-12-21T00:00:00.000"},
        {{std::nullopt, "2026-12-04"}, midway, "2026-12-05T00:00:00.000"},
        {{"2026-11-01T08:00:00.000", "2027-01-08"}, midway, ""},
    };
    for (const auto& c : cases) {
        const std::vector<PhaseChange> changes = PhaseChanges(Series(), c.dates);
        ASSERT_EQ(changes.size(), 2U);
        EXPECT_EQ(changes[0].ms, times.Ms(c.therapy)) << c.therapy;
        EXPECT_EQ(changes[1].ms,
                  c.maintenance.empty()
                      ? (times.Ms("2026-12-04T10:00:00.000") + times.Ms("2027-01-08T10:00:00.000")) / 2
                      : times.Ms(c.maintenance))
            << c.maintenance;
    }
}

// Shown as the window shows it; also the picture the README shows.
TEST(ProbeChart, EachSetPhaseByPhaseWithTheTests) {
    kvr::EnsureEventLoop();
    const std::vector<StandardTest> tests = {{1, "Rozumienie słów", "2026-10-30", 20, 30},
                                             {2, "Rozumienie słów", "2027-01-09", 27, 30},
                                             {3, "bez maksimum", "2027-01-09", 3, 0}};
    QChartView view(MakeProbeChart(Series(), tests));
    QChart* chart = view.chart();
    std::map<QString, std::vector<QLineSeries*>> lines;
    QScatterSeries* marks = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            marks = scatter;
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            lines[line->name()].push_back(line);
        }
    }
    ASSERT_EQ(lines["ćwiczone"].size(), 3U) << "one line a phase";
    ASSERT_EQ(lines["kontrolne"].size(), 3U);
    EXPECT_EQ(lines["ćwiczone"][0]->points().size(), 3);
    EXPECT_DOUBLE_EQ(lines["ćwiczone"][0]->at(0).y(), 20.0);
    EXPECT_DOUBLE_EQ(lines["ćwiczone"][2]->at(0).y(), 90.0);
    EXPECT_DOUBLE_EQ(lines["kontrolne"][1]->at(1).y(), 30.0);
    EXPECT_EQ(lines["początek terapii"].size(), 1U);
    EXPECT_EQ(lines["koniec terapii"].size(), 1U);
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->count(), 2) << "a test without a maximum is not plotted";
    EXPECT_DOUBLE_EQ(marks->at(0).y(), 67.0);
    EXPECT_DOUBLE_EQ(marks->at(1).y(), 90.0);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(900, 420);
    view.show();
    QApplication::processEvents();
    int shown = 0;
    for (QLegendMarker* marker : chart->legend()->markers()) {
        shown += marker->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 5) << "each name once in the legend";
#ifdef KVR_SCREENSHOT_DIR
    std::filesystem::create_directories(KVR_SCREENSHOT_DIR);
    EXPECT_TRUE(view.grab().save(QString(KVR_SCREENSHOT_DIR) + "/probe-chart.png", "PNG"));
#endif
}

} // namespace
