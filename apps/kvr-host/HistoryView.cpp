#include "HistoryView.h"

#include "ChartParts.h"
#include "ExportFile.h"
#include "HistoryChart.h"
#include "ResultsText.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A file name the patient's name can give on any file system.
QString SuggestedFile(const std::string& patient) {
    return QDir::home().filePath(QString::fromStdString(FileNameOf(patient)) + ".csv");
}

} // namespace

HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    setObjectName("PHistoria");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(this);
    table_->setObjectName("THistoria");
    table_->setColumnCount(static_cast<int>(HistoryHeaders().size()));
    table_->setHorizontalHeaderLabels(HistoryHeaders());
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    chart_ = new QChartView(this);
    chart_->setObjectName("WykresHistorii");
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(220);
    export_ = new QPushButton("Zapisz historię jako CSV…", this);
    export_->setObjectName("BEksport");
    QObject::connect(export_, &QPushButton::clicked, this, [this] { AskExport(); });
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(export_);
    layout->addWidget(table_, 2);
    layout->addWidget(chart_, 3);
    layout->addLayout(buttons);
}

void HistoryView::Show(const std::vector<TrainingRow>& rows, const std::string& patient) {
    rows_ = rows;
    patient_ = patient;
    FillTable();
    ReplaceChart(*chart_, MakeHistoryChart(rows_));
    export_->setEnabled(!rows_.empty());
}

void HistoryView::FillTable() {
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const QStringList cells = HistoryCells(rows_[r]);
        for (int c = 0; c < cells.size(); ++c) {
            table_->setItem(static_cast<int>(r), c, new QTableWidgetItem(cells[c]));
        }
    }
    table_->scrollToBottom();
}

QString HistoryView::ExportCsv(const std::filesystem::path& file) const {
    const QString shown = QString::fromStdString(file.string());
    std::string error;
    if (!WriteHistoryCsv(patient_, rows_, file, error)) {
        return QString("Nie udało się zapisać historii w pliku %1 (%2). Wybierz inny folder albo inną nazwę "
                       "pliku.")
            .arg(shown, QString::fromStdString(error));
    }
    return QString("Historia pacjenta %1 (treningów: %2) została zapisana w pliku %3.")
        .arg(QString::fromStdString(patient_), QString::number(rows_.size()), shown);
}

void HistoryView::AskExport() {
    const QString file = QFileDialog::getSaveFileName(this, "Zapisz historię pacjenta",
                                                      SuggestedFile(patient_), "Pliki CSV (*.csv)");
    if (!file.isEmpty()) {
        QMessageBox::information(this, "Zapis historii", ExportCsv(file.toStdString()));
    }
}
