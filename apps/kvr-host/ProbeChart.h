#pragma once

#include "ItemSets.h"

#include <QtGlobal>

#include <optional>

#include <string>
#include <vector>

class QChart;

// When the phases changed, where it is known: the first training with a
// trained set (ISO 8601 local time) and the therapy's last day (YYYY-MM-DD).
struct PhaseDates {
    std::optional<std::string> therapyStart;
    std::optional<std::string> therapyEnd;
};

// Where a probe plot draws a phase change: at the day it happened, between
// the last probe of one phase and the first of the next; midway between them
// when its day is not known.
struct PhaseChange {
    qint64 ms = 0;                       // milliseconds since the epoch
    ProbePhase to = ProbePhase::Therapy; // the phase that begins
};

// The phase changes of `probes` (in the order they ran); their dates are
// ISO 8601 local times.
std::vector<PhaseChange> PhaseChanges(const std::vector<ProbeRow>& probes, const PhaseDates& dates = {});

// What a therapist calls each phase (UTF-8): "linia bazowa", "terapia",
// "po terapii".
const char* PhaseName(ProbePhase phase);

// The plot of a patient's probes: per item set (trained, control) the share
// of right answers of each probe over its date, each phase a line of its own
// with dashed vertical lines at the phase changes, and the standardised
// tests as marks at their share of the maximal score. The window shows it in
// a QChartView; the report draws the same chart into its pages
// (ReportPages::Plot).
QChart* MakeProbeChart(const std::vector<ProbeRow>& probes, const std::vector<StandardTest>& tests,
                       const PhaseDates& dates = {});
