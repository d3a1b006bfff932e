#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <limits>

class QChart;
class QChartView;
class QDateTimeAxis;
class QImage;
class QLineSeries;
class QSize;
class QValueAxis;

// The times a plot's points span, for its date axis (MakeDateAxis).
struct TimeSpan {
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    void Add(qint64 when) {
        first = std::min(first, when);
        last = std::max(last, when);
    }
    bool Empty() const { return first > last; }
};

// A chart whose numbers read as the therapist writes them (a decimal comma).
QChart* NewChart();
// What the plots of a patient's trainings share: their date axis, their
// percent axis and their series, each point a marker, so that a single
// training shows.
QLineSeries* MarkedSeries(QChart& chart, const QString& name);
// A second series told apart from the first even where their points meet:
// small square markers drawn over the first one's round ones.
void MarkAsSecond(QLineSeries& series);
// Markers only where they can be told apart: on lines of few points.
void MarkFewPoints(QChart& chart);
// Trainings within two days: their hours; longer: whole days, at most four
// steps, each tick at midnight. Times in milliseconds since the epoch;
// `title` names what the dates are of.
QDateTimeAxis* MakeDateAxis(QChart& chart, qint64 firstMs, qint64 lastMs,
                            const QString& title = "data treningu");
// 0 to 100 with a little room, so that markers at the ends stay whole.
QValueAxis* MakePercentAxis(QChart& chart, const QString& title);
// Ticks on whole numbers only, about five of them (for levels).
void WholeNumberTicks(QValueAxis& axis);
// Shows `chart` in the view, the one it showed deleted.
void ReplaceChart(QChartView& view, QChart* chart);
