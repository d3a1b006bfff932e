#pragma once

#include "PatientStore.h"

#include <vector>

class QChart;

// The plot of a patient's trainings over their dates: the share of correct
// answers (left axis) and the level reached (right axis). A training without
// an answer has no share to plot and is left out (the table lists it), as is
// a probe, whose share is of other items and which ProbeChart plots. Each
// training is a marker, so that a single one shows in the middle of the plot.
QChart* MakeHistoryChart(const std::vector<TrainingRow>& rows);
