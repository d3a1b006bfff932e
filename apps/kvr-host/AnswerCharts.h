#pragma once

#include "AnswerFigures.h"

#include <vector>

class QChart;

// The plots of a period's answers, over the dates of the trainings; a plot
// without a point says that the period has none.
// The share of right answers per day (per week over more than two months),
// one line per task type or category.
QChart* MakeAccuracyChart(const std::vector<GroupFigures>& groups, const QString& title);
// Per training, the median response time, with the middle half of the
// times (lower to upper quartile) as a band around it.
QChart* MakeResponseChart(const std::vector<TrainingTimes>& times);
