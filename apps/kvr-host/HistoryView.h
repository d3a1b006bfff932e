#pragma once

#include "PatientStore.h"

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

class QChartView;
class QPushButton;
class QTableWidget;

// A patient's trainings as a table and as a plot over their dates, and the
// button that writes them to a CSV file.
class HistoryView : public QWidget {
public:
    explicit HistoryView(QWidget* parent);
    // Shows the trainings of `patient` (UTF-8), oldest first.
    void Show(const std::vector<TrainingRow>& rows, const std::string& patient);
    // Writes the shown trainings as CSV; what to tell the therapist, in Polish.
    QString ExportCsv(const std::filesystem::path& file) const;

    QTableWidget* Table() const { return table_; }
    QChartView* Chart() const { return chart_; }
    QPushButton* ExportButton() const { return export_; }

private:
    void FillTable();
    // Asks where to write the CSV, writes it and says how that went.
    void AskExport();

    QTableWidget* table_ = nullptr;
    QChartView* chart_ = nullptr;
    QPushButton* export_ = nullptr;
    std::vector<TrainingRow> rows_;
    std::string patient_;
};
