#pragma once

#include "programs/ProbeStatistics.h"

#include <QStringList>

// The effect sizes of one item set's probes as a therapist reads them, each
// a line "name: value (what it comes from)"; a figure that cannot be
// computed says "nie można obliczyć" and why, never infinity.
QStringList EffectSizeLines(const ProbeSeries& series);

// A share of right answers (0 to 1) in whole percent: "23%".
QString ShareText(double share);
// A p-value with three decimals, "p < 0,001" below that.
QString PValueText(double p);
