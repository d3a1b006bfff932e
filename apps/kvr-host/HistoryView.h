#pragma once

#include "PatientStore.h"

#include <vector>

class QChartView;
class QTableWidget;
class QWidget;

// A patient's trainings as a table and as a plot of the share of correct
// answers and the level reached, training by training.
class HistoryView {
public:
    // Builds the table and the plot inside `parent`, which keeps them.
    explicit HistoryView(QWidget* parent);
    void Show(const std::vector<TrainingRow>& rows);

private:
    void FillTable(const std::vector<TrainingRow>& rows);
    void FillChart(const std::vector<TrainingRow>& rows);

    QTableWidget* table_ = nullptr;
    QChartView* chart_ = nullptr;
};
