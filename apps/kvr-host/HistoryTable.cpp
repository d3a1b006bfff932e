#include "HistoryTable.h"

#include "ResultsText.h"

HistoryTable::HistoryTable(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryTable::Show(std::vector<TrainingRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HistoryTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(HistoryHeaders().size());
}

QVariant HistoryTable::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= rows_.size()) {
        return {};
    }
    return HistoryCell(rows_[static_cast<std::size_t>(index.row())], index.column());
}

QVariant HistoryTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    return HistoryHeaders().value(section);
}
