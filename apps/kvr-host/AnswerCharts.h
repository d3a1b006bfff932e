#pragma once

#include "AnswerFigures.h"

#include <QDate>

#include <vector>

class QChart;

// The period a plot shows: its first and last day.
struct PlotPeriod {
    QDate first;
    QDate last;
};

// The plots of a period's answers, over the dates of the trainings; a plot
// without a point says that the period has none, over the period's days.
// The share of right answers per day (per week over more than two months),
// one line per task type or category.
QChart* MakeAccuracyChart(const std::vector<GroupFigures>& groups, const QString& title,
                          const PlotPeriod& period);
// Per training, the median response time, with the middle half of the
// times (lower to upper quartile) as a band around it.
QChart* MakeResponseChart(const std::vector<TrainingTimes>& times, const PlotPeriod& period);
