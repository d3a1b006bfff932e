#include "HistoryView.h"

#include "ChartParts.h"
#include "ExportFile.h"
#include "HistoryChart.h"
#include "HistoryTable.h"
#include "ResultsText.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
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
    rows_ = new HistoryTable(this);
    table_ = new QTableView(this);
    table_->setObjectName("THistoria");
    table_->setModel(rows_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setResizeContentsPrecision(
        0); // the rows shown: a long history measures no more
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false); // Tab goes on to the next control
    table_->verticalHeader()->setVisible(false);
    chart_ = new QChartView(this);
    chart_->setObjectName("WykresHistorii");
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(220);
    chart_->setFocusPolicy(Qt::NoFocus); // a picture: Tab passes it by
    export_ = new QPushButton("Zapisz historię jako &CSV…", this);
    export_->setObjectName("BEksport");
    QObject::connect(export_, &QPushButton::clicked, this, [this] { AskExport(); });
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(export_);
    layout->addWidget(table_, 2);
    layout->addWidget(chart_, 3);
    layout->addLayout(buttons);
}

void HistoryView::Show(const std::vector<TrainingRow>& rows, const std::string& patient, PatientStore* store,
                       std::optional<long long> id) {
    rows_->Show(rows);
    patient_ = patient;
    store_ = store;
    id_ = id;
    table_->scrollToBottom();
    ReplaceChart(*chart_, MakeHistoryChart(Rows()));
    export_->setEnabled(!Rows().empty());
}

const std::vector<TrainingRow>& HistoryView::Rows() const {
    return rows_->Rows();
}

QString HistoryView::ExportCsv(const std::filesystem::path& file) const {
    const QString shown = QString::fromStdString(file.string());
    std::string error;
    const std::vector<TrainingRow> rows =
        store_ && id_ ? store_->History(*id_, {}, HistorySettings::With) : Rows();
    if (!WriteHistoryCsv(patient_, rows, file, error)) {
        return QString("Nie udało się zapisać historii w pliku %1 (%2). Wybierz inny folder albo inną nazwę "
                       "pliku.")
            .arg(shown, QString::fromStdString(error));
    }
    return QString("Historia pacjenta %1 (treningów: %2) została zapisana w pliku %3.")
        .arg(QString::fromStdString(patient_), QString::number(rows.size()), shown);
}

void HistoryView::AskExport() {
    const QString file = QFileDialog::getSaveFileName(this, "Zapisz historię pacjenta",
                                                      SuggestedFile(patient_), "Pliki CSV (*.csv)");
    if (!file.isEmpty()) {
        QMessageBox::information(this, "Zapis historii", ExportCsv(file.toStdString()));
    }
}
