#pragma once

#include "PatientStore.h"

#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class HistoryTable;
class QChartView;
class QPushButton;
class QTableView;

// A patient's trainings as a table and as a plot over their dates, and the
// button that writes them to a CSV file.
class HistoryView : public QWidget {
public:
    explicit HistoryView(QWidget* parent);
    // Shows the trainings of `patient` (UTF-8), oldest first, as `store`
    // keeps them under `id` (which the export reads their settings from).
    void Show(const std::vector<TrainingRow>& rows, const std::string& patient, PatientStore* store,
              std::optional<long long> id);
    // Writes the shown trainings as CSV; what to tell the therapist, in Polish.
    QString ExportCsv(const std::filesystem::path& file) const;

    QTableView* Table() const { return table_; }
    const std::vector<TrainingRow>& Rows() const;
    QChartView* Chart() const { return chart_; }
    QPushButton* ExportButton() const { return export_; }

private:
    // Asks where to write the CSV, writes it and says how that went.
    void AskExport();

    HistoryTable* rows_ = nullptr;
    QTableView* table_ = nullptr;
    QChartView* chart_ = nullptr;
    QPushButton* export_ = nullptr;
    std::string patient_;
    PatientStore* store_ = nullptr;
    std::optional<long long> id_;
};
