#pragma once

#include "ItemSets.h"

#include <QtGlobal>

#include <string>
#include <vector>

class QChart;

// Where a probe plot draws a phase change: between the last probe of one
// phase and the first of the next, as single-case plots draw it.
struct PhaseChange {
    qint64 ms = 0;                       // milliseconds since the epoch
    ProbePhase to = ProbePhase::Therapy; // the phase that begins
};

// The phase changes of `probes` (in the order they ran); their dates are
// ISO 8601 local times.
std::vector<PhaseChange> PhaseChanges(const std::vector<ProbeRow>& probes);

// What a therapist calls each phase (UTF-8): "linia bazowa", "terapia",
// "po terapii".
const char* PhaseName(ProbePhase phase);

// The plot of a patient's probes: per item set (trained, control) the share
// of right answers of each probe over its date, each phase a line of its own
// with dashed vertical lines at the phase changes, and the standardised
// tests as marks at their share of the maximal score. The window shows it in
// a QChartView; the report draws the same chart into its pages
// (ReportPages::Plot).
QChart* MakeProbeChart(const std::vector<ProbeRow>& probes, const std::vector<StandardTest>& tests);
