#pragma once

#include "ItemSets.h"
#include "programs/ProbeStatistics.h"

#include <QString>

// The effect sizes as the therapist reads them, in the window and the
// report alike: a decimal comma, and where a figure cannot be computed
// "nie można obliczyć: " and why, never a number such as infinity.
QString FigureText(const Figure& figure, int decimals = 2);
// Tau-U with its p-value: "0,83 (p = 0,012)"; a p below 0,001 as "p < 0,001".
QString TauUText(const TauUFigure& figure);
// The item set's name in the therapist's lists: "ćwiczone", "kontrolne".
QString SetName(ItemSet set);
