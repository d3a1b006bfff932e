#include "ChartParts.h"

#include "ResultsText.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMarkerSize = 7.0;
constexpr qint64 kHalfDayMs = 12LL * 60 * 60 * 1000;
constexpr qint64 kTwoDaysMs = 4 * kHalfDayMs;

// Trainings within two days: a tenth of their span either side of them
// (half a day either side of a single one, which then stands in the middle),
// the time on three ticks.
void HoursAround(QDateTimeAxis& axis, qint64 first, qint64 last) {
    constexpr qint64 kMinuteMs = 60 * 1000;
    const qint64 margin = first == last ? kHalfDayMs : std::max(kMinuteMs, (last - first) / 10);
    axis.setRange(QDateTime::fromMSecsSinceEpoch(first - margin),
                  QDateTime::fromMSecsSinceEpoch(last + margin));
    axis.setFormat("dd.MM HH:mm");
    axis.setTickCount(3);
}

// Longer: whole days from the first training's to after the last one's, in
// at most four equal steps, each tick at midnight.
void WholeDays(QDateTimeAxis& axis, qint64 first, qint64 last, const QString& title) {
    constexpr int kSteps = 4;
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(first).date().startOfDay();
    const QDate lastDay = QDateTime::fromMSecsSinceEpoch(last).date();
    auto days = static_cast<int>(start.date().daysTo(lastDay)) + 1;
    const int steps = std::min(days, kSteps);
    days += (steps - days % steps) % steps;
    axis.setRange(start, start.addDays(days));
    axis.setTickCount(steps + 1);
    const bool oneYear = start.date().year() == lastDay.year();
    axis.setFormat(oneYear ? "dd.MM" : "dd.MM.yy");
    if (oneYear) {
        axis.setTitleText(QString("%1 (%2)").arg(title).arg(lastDay.year()));
    }
}

} // namespace

QChart* NewChart() {
    auto* chart = new QChart();
    chart->setLocalizeNumbers(true);
    chart->setLocale(TherapistLocale());
    return chart;
}

QLineSeries* MarkedSeries(QChart& chart, const QString& name) {
    auto* series = new QLineSeries(&chart);
    series->setName(name);
    series->setPointsVisible(true);
    series->setMarkerSize(kMarkerSize);
    return series;
}

void MarkAsSecond(QLineSeries& series) {
    const QColor colour(0x99, 0xca, 0x53); // the theme's second colour, kept for the marker
    constexpr int kSide = 9;
    QImage square(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::white);
    QPainter painter(&square);
    painter.fillRect(1, 1, kSide - 2, kSide - 2, colour);
    painter.end();
    series.setColor(colour);
    series.setLightMarker(square);
    series.setMarkerSize(kSide);
}

void WholeNumberTicks(QValueAxis& axis) {
    constexpr double kTicks = 5.0;
    axis.setLabelFormat("%.0f"); // a precision given: what a localised label needs
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(std::max(1.0, std::ceil((axis.max() - axis.min()) / kTicks)));
}

void MarkFewPoints(QChart& chart) {
    constexpr int kMostMarked = 60;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series)) {
            line->setPointsVisible(line->count() <= kMostMarked);
            if (line->count() > kMostMarked) {
                line->setLightMarker({});
            }
        }
    }
}

QDateTimeAxis* MakeDateAxis(QChart& chart, qint64 first, qint64 last, const QString& title) {
    auto* axis = new QDateTimeAxis(&chart);
    axis->setTitleText(title);
    if (last - first < kTwoDaysMs) {
        HoursAround(*axis, first, last);
    } else {
        WholeDays(*axis, first, last, title);
    }
    return axis;
}

QValueAxis* MakePercentAxis(QChart& chart, const QString& title) {
    auto* percent = new QValueAxis(&chart);
    percent->setRange(-4, 104); // markers at 0 % and 100 % stay whole
    percent->setTickType(QValueAxis::TicksDynamic);
    percent->setTickAnchor(0);
    percent->setTickInterval(20);
    percent->setLabelFormat("%.0f"); // a precision given: what a localised label needs
    percent->setTitleText(title);
    return percent;
}

void ReplaceChart(QChartView& view, QChart* chart) {
    QChart* previous = view.chart();
    view.setChart(chart);
    delete previous;
}
