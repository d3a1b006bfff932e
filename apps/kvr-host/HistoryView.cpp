#include "HistoryView.h"

#include "ResultsText.h"

#include "platform/DateTime.h"
#include "platform/Formatting.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QHeaderView>
#include <QLineSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

QString Utf8(const AnsiString& text) {
    return QString::fromStdString(text.ToUtf8());
}

QStringList Cells(const TrainingRow& row) {
    const QDateTime when = QDateTime::fromString(QString::fromStdString(row.date), Qt::ISODateWithMs);
    return {when.toString("dd.MM.yyyy HH:mm"),
            Utf8(TimeToStr(TDateTime(row.workTime))),
            QString("%1 → %2").arg(row.levelStart).arg(row.levelStop),
            QString::number(row.correct),
            QString::number(row.incorrect),
            QString::number(row.timeExpired),
            Utf8(FormatFloat("0", PercentCorrect(row))) + "%",
            Utf8(FormatFloat("0.0", row.score))};
}

// Ticks on whole numbers only, about five of them, for counts and levels.
void WholeNumberTicks(QValueAxis& axis) {
    constexpr double kTicks = 5.0;
    axis.setLabelFormat("%d");
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(axis.min());
    axis.setTickInterval(std::max(1.0, std::ceil((axis.max() - axis.min()) / kTicks)));
}

} // namespace

HistoryView::HistoryView(QWidget* parent) {
    auto* layout = new QVBoxLayout(parent);
    table_ = new QTableWidget(parent);
    table_->setColumnCount(8);
    table_->setHorizontalHeaderLabels(
        {"Data", "Czas pracy", "Poziom", "Poprawne", "Błędne", "Po czasie", "% poprawnych", "Wynik"});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    chart_ = new QChartView(parent);
    chart_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(table_, 1);
    layout->addWidget(chart_, 1);
}

void HistoryView::Show(const std::vector<TrainingRow>& rows) {
    FillTable(rows);
    FillChart(rows);
}

void HistoryView::FillTable(const std::vector<TrainingRow>& rows) {
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList cells = Cells(rows[r]);
        for (int c = 0; c < cells.size(); ++c) {
            table_->setItem(static_cast<int>(r), c, new QTableWidgetItem(cells[c]));
        }
    }
    table_->scrollToBottom();
}

void HistoryView::FillChart(const std::vector<TrainingRow>& rows) {
    auto* chart = new QChart();
    chart->setTitle("Przebieg terapii");
    auto* correct = new QLineSeries(chart);
    correct->setName("% poprawnych");
    auto* level = new QLineSeries(chart);
    level->setName("poziom");
    int highestLevel = 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto x = static_cast<double>(i + 1);
        correct->append(x, PercentCorrect(rows[i]));
        level->append(x, rows[i].levelStop);
        highestLevel = std::max(highestLevel, rows[i].levelStop);
    }
    for (QLineSeries* series : {correct, level}) {
        series->setPointsVisible(true); // a single training is a point
        chart->addSeries(series);
    }
    auto* trainings = new QValueAxis(chart);
    trainings->setTitleText("trening");
    trainings->setLabelFormat("%d");
    trainings->setRange(1, std::max<double>(2.0, static_cast<double>(rows.size())));
    WholeNumberTicks(*trainings);
    auto* percent = new QValueAxis(chart);
    percent->setRange(0, 100);
    percent->setTitleText("% poprawnych");
    auto* levels = new QValueAxis(chart);
    levels->setRange(0, highestLevel + 1);
    WholeNumberTicks(*levels);
    levels->setTitleText("poziom");
    chart->addAxis(trainings, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    chart->addAxis(levels, Qt::AlignRight);
    correct->attachAxis(trainings);
    correct->attachAxis(percent);
    level->attachAxis(trainings);
    level->attachAxis(levels);
    QChart* previous = chart_->chart();
    chart_->setChart(chart);
    delete previous;
}
