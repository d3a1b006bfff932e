#include "AnswerCharts.h"

#include "ChartParts.h"
#include "LocalTimes.h"

#include <QAreaSeries>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

constexpr double kMsPerSecond = 1000.0;
const char* const kNothing = "<br>(brak odpowiedzi w tym okresie)";

void Attach(QChart& chart, QAbstractSeries& series, QAbstractAxis& x, QAbstractAxis& y) {
    chart.addSeries(&series);
    series.attachAxis(&x);
    series.attachAxis(&y);
}

QDateTimeAxis* Dates(QChart& chart, TimeSpan span, const QString& title, const PlotPeriod& period) {
    if (span.Empty()) {
        chart.setTitle(title + kNothing);
        span.Add(period.first.startOfDay().toMSecsSinceEpoch());
        span.Add(period.last.startOfDay().toMSecsSinceEpoch());
    }
    QDateTimeAxis* dates = MakeDateAxis(chart, span.first, span.last);
    chart.addAxis(dates, Qt::AlignBottom);
    return dates;
}

using Points = std::map<qint64, Tally>; // by the time a point stands at

Points ByDay(const std::vector<std::pair<std::string, Tally>>& days, LocalTimes& times) {
    Points points;
    for (const auto& [day, tally] : days) {
        points[times.NoonMs(day)] = tally;
    }
    return points;
}

// A week's point stands at its Thursday's noon, with every answer of the week.
Points ByWeek(const std::vector<std::pair<std::string, Tally>>& days, LocalTimes& times) {
    constexpr int kThursday = 4;
    Points points;
    for (const auto& [day, tally] : days) {
        const QDate date = QDate::fromString(QString::fromStdString(day), Qt::ISODate);
        const std::string thursday =
            date.addDays(kThursday - date.dayOfWeek()).toString(Qt::ISODate).toStdString();
        Tally& week = points[times.NoonMs(thursday)];
        week.asked += tally.asked;
        week.right += tally.right;
    }
    return points;
}

// Over more than two months, day by day is too fine to read: week by week.
bool Weekly(const std::vector<GroupFigures>& groups) {
    constexpr qint64 kMostDays = 62;
    std::string first = "~";
    std::string last;
    for (const GroupFigures& group : groups) {
        if (!group.days.empty()) {
            first = std::min(first, group.days.front().first);
            last = std::max(last, group.days.back().first);
        }
    }
    return !last.empty() &&
           QDate::fromString(QString::fromStdString(first), Qt::ISODate)
                   .daysTo(QDate::fromString(QString::fromStdString(last), Qt::ISODate)) > kMostDays;
}

} // namespace

QChart* MakeAccuracyChart(const std::vector<GroupFigures>& groups, const QString& title,
                          const PlotPeriod& period) {
    QChart* chart = NewChart();
    const bool weekly = Weekly(groups);
    chart->setTitle(weekly ? title + " (tydzień po tygodniu)" : title);
    TimeSpan span;
    std::vector<QLineSeries*> lines;
    LocalTimes times; // the groups share their days
    for (const GroupFigures& group : groups) {
        QLineSeries* line = MarkedSeries(*chart, group.name);
        for (const auto& [noon, tally] : weekly ? ByWeek(group.days, times) : ByDay(group.days, times)) {
            line->append(static_cast<qreal>(noon), tally.Percent());
            span.Add(noon);
        }
        lines.push_back(line);
    }
    QDateTimeAxis* dates = Dates(*chart, span, title, period);
    QValueAxis* percent = MakePercentAxis(*chart, "% dobrych odpowiedzi");
    chart->addAxis(percent, Qt::AlignLeft);
    for (QLineSeries* line : lines) {
        Attach(*chart, *line, *dates, *percent);
    }
    MarkFewPoints(*chart);
    return chart;
}

QChart* MakeResponseChart(const std::vector<TrainingTimes>& times, const PlotPeriod& period) {
    const QString title = "Czas odpowiedzi";
    QChart* chart = NewChart();
    chart->setTitle(title);
    auto* upper = new QLineSeries(chart);
    auto* lower = new QLineSeries(chart);
    QLineSeries* median = MarkedSeries(*chart, "mediana");
    TimeSpan span;
    double slowestS = 1.0;
    LocalTimes local;
    for (const TrainingTimes& t : times) {
        const qint64 startedMs = local.Ms(t.start);
        const auto when = static_cast<qreal>(startedMs);
        median->append(when, t.medianMs / kMsPerSecond);
        upper->append(when, t.upperMs / kMsPerSecond);
        lower->append(when, t.lowerMs / kMsPerSecond);
        span.Add(startedMs);
        slowestS = std::max(slowestS, t.upperMs / kMsPerSecond);
    }
    auto* band = new QAreaSeries(upper, lower);
    band->setName("połowa odpowiedzi (od 1. do 3. kwartyla)");
    band->setColor(QColor(120, 170, 230, 110));
    band->setBorderColor(QColor(120, 170, 230));
    QDateTimeAxis* dates = Dates(*chart, span, title, period);
    auto* seconds = new QValueAxis(chart);
    seconds->setRange(0, std::ceil(slowestS * 1.1));
    seconds->applyNiceNumbers();
    seconds->setLabelFormat("%.1f");
    seconds->setTitleText("sekundy");
    chart->addAxis(seconds, Qt::AlignLeft);
    Attach(*chart, *band, *dates, *seconds);
    Attach(*chart, *median, *dates, *seconds);
    MarkFewPoints(*chart);
    return chart;
}
