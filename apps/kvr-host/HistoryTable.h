#pragma once

#include "PatientStore.h"

#include <QAbstractTableModel>

#include <vector>

// A patient's trainings as the rows of the history's table (HistoryCells),
// each cell written when the table shows it, so that a long history takes no
// more than its rows.
class HistoryTable : public QAbstractTableModel {
public:
    explicit HistoryTable(QObject* parent);

    void Show(std::vector<TrainingRow> rows);
    const std::vector<TrainingRow>& Rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TrainingRow> rows_;
};
