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
#include <limits>

namespace {

// One training: its share and level in words too, since the two markers
// may stand one over the other.
QString Title(const std::vector<TrainingRow>& rows, qsizetype plotted) {
    const QString title = "Przebieg terapii";
    if (plotted == 0) {
        return title + "<br>(jeszcze żadnego treningu z odpowiedziami)";
    }
    if (plotted > 1) {
        return title;
    }
    const auto only = std::ranges::find_if(
        rows, [](const TrainingRow& row) { return row.total > 0 && row.probeSession == 0; });
    return title + QString("<br>(jeden trening: %1% poprawnych, poziom %2)")
                       .arg(PercentText(only->correct, only->total))
                       .arg(only->levelStop);
}

} // namespace

QChart* MakeHistoryChart(const std::vector<TrainingRow>& rows) {
    QChart* chart = NewChart();
    QLineSeries* correct = MarkedSeries(*chart, "% poprawnych");
    QLineSeries* level = MarkedSeries(*chart, "poziom");
    MarkAsSecond(*level);
    int highestLevel = 1;
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    LocalTimes times;
    QList<QPointF> shares;
    QList<QPointF> levels;
    for (const TrainingRow& row : rows) {
        if (row.total == 0 || row.probeSession > 0) { // a probe has its own plot (ProbeChart)
            continue;
        }
        const qint64 when = times.Ms(row.date);
        shares.append({static_cast<qreal>(when), PercentCorrect(row)});
        levels.append({static_cast<qreal>(when), static_cast<qreal>(row.levelStop)});
        highestLevel = std::max(highestLevel, row.levelStop);
        first = std::min(first, when);
        last = std::max(last, when);
    }
    correct->replace(shares);
    level->replace(levels);
    chart->setTitle(Title(rows, shares.size()));
    if (shares.isEmpty()) {
        first = last = QDateTime::currentMSecsSinceEpoch();
    }
    chart->addSeries(correct);
    chart->addSeries(level);
    QDateTimeAxis* dates = MakeDateAxis(*chart, first, last);
    QValueAxis* percent = MakePercentAxis(*chart, "% poprawnych");
    auto* levelAxis = new QValueAxis(chart);
    levelAxis->setRange(0, highestLevel + 1);
    WholeNumberTicks(*levelAxis);
    levelAxis->setTitleText("poziom");
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    chart->addAxis(levelAxis, Qt::AlignRight);
    correct->attachAxis(dates);
    correct->attachAxis(percent);
    level->attachAxis(dates);
    level->attachAxis(levelAxis);
    MarkFewPoints(*chart);
    return chart;
}
