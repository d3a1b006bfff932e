#include "AnswerCharts.h"

#include "ChartParts.h"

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

// The times the points span, for the date axis; now without points.
struct Span {
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    void Add(qint64 when) {
        first = std::min(first, when);
        last = std::max(last, when);
    }
    bool Empty() const { return first > last; }
};

// A day's points stand at its noon.
qint64 Noon(const std::string& day) {
    constexpr int kNoonSeconds = 12 * 60 * 60;
    return QDate::fromString(QString::fromStdString(day), Qt::ISODate)
        .startOfDay()
        .addSecs(kNoonSeconds)
        .toMSecsSinceEpoch();
}

qint64 Started(const std::string& start) {
    return QDateTime::fromString(QString::fromStdString(start), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

void Attach(QChart& chart, QAbstractSeries& series, QAbstractAxis& x, QAbstractAxis& y) {
    chart.addSeries(&series);
    series.attachAxis(&x);
    series.attachAxis(&y);
}

QDateTimeAxis* Dates(QChart& chart, Span span, const QString& title) {
    if (span.Empty()) {
        chart.setTitle(title + kNothing);
        span.Add(QDateTime::currentMSecsSinceEpoch());
    }
    QDateTimeAxis* dates = MakeDateAxis(chart, span.first, span.last);
    chart.addAxis(dates, Qt::AlignBottom);
    return dates;
}

} // namespace

QChart* MakeAccuracyChart(const std::vector<GroupFigures>& groups, const QString& title) {
    auto* chart = new QChart();
    chart->setTitle(title);
    Span span;
    std::vector<QLineSeries*> lines;
    std::map<std::string, qint64> noons; // the groups share their days
    for (const GroupFigures& group : groups) {
        QLineSeries* line = MarkedSeries(*chart, group.name);
        for (const auto& [day, tally] : group.days) {
            const auto [at, made] = noons.try_emplace(day, 0);
            if (made) {
                at->second = Noon(day);
            }
            line->append(static_cast<qreal>(at->second), tally.Percent());
            span.Add(at->second);
        }
        lines.push_back(line);
    }
    QDateTimeAxis* dates = Dates(*chart, span, title);
    QValueAxis* percent = MakePercentAxis(*chart, "% dobrych odpowiedzi");
    chart->addAxis(percent, Qt::AlignLeft);
    for (QLineSeries* line : lines) {
        Attach(*chart, *line, *dates, *percent);
    }
    MarkFewPoints(*chart);
    return chart;
}

QChart* MakeResponseChart(const std::vector<TrainingTimes>& times) {
    const QString title = "Czas odpowiedzi";
    auto* chart = new QChart();
    chart->setTitle(title);
    auto* upper = new QLineSeries(chart);
    auto* lower = new QLineSeries(chart);
    QLineSeries* median = MarkedSeries(*chart, "mediana");
    Span span;
    double slowestS = 1.0;
    for (const TrainingTimes& t : times) {
        const qint64 startedMs = Started(t.start);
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
    QDateTimeAxis* dates = Dates(*chart, span, title);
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
