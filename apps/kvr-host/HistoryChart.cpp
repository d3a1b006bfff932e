#include "HistoryChart.h"

#include "ChartParts.h"
#include "LocalTimes.h"
#include "ResultsText.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

QChart* MakeHistoryChart(const std::vector<TrainingRow>& rows) {
    auto* chart = new QChart();
    chart->setTitle("Przebieg terapii");
    QLineSeries* correct = MarkedSeries(*chart, "% poprawnych");
    QLineSeries* level = MarkedSeries(*chart, "poziom");
    int highestLevel = 1;
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    LocalTimes times;
    for (const TrainingRow& row : rows) {
        if (row.total == 0) {
            continue;
        }
        const qint64 when = times.Ms(row.date);
        correct->append(static_cast<qreal>(when), PercentCorrect(row));
        level->append(static_cast<qreal>(when), row.levelStop);
        highestLevel = std::max(highestLevel, row.levelStop);
        first = std::min(first, when);
        last = std::max(last, when);
    }
    if (correct->count() == 0) {
        chart->setTitle("Przebieg terapii<br>(jeszcze żadnego treningu z odpowiedziami)");
        first = last = QDateTime::currentMSecsSinceEpoch();
    }
    chart->addSeries(correct);
    chart->addSeries(level);
    QDateTimeAxis* dates = MakeDateAxis(*chart, first, last);
    QValueAxis* percent = MakePercentAxis(*chart, "% poprawnych");
    auto* levels = new QValueAxis(chart);
    levels->setRange(0, highestLevel + 1);
    WholeNumberTicks(*levels);
    levels->setTitleText("poziom");
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    chart->addAxis(levels, Qt::AlignRight);
    correct->attachAxis(dates);
    correct->attachAxis(percent);
    level->attachAxis(dates);
    level->attachAxis(levels);
    MarkFewPoints(*chart);
    return chart;
}
