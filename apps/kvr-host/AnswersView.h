#pragma once

#include "ReportContent.h"

#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

class QChartView;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

// A patient's answers over a period the therapist picks: the share of right
// answers per task type and per category by date, the response times per
// training, the items missed most with their pictures; and the report on the
// same period, written as PDF ("Raport…") or printed ("Drukuj…").
class AnswersView : public QWidget {
public:
    // The report tells the settings in the words of `module`'s panel.
    AnswersView(QWidget* parent, ModuleSettings module);
    // Shows the patient's answers (none without a database or a patient); a
    // new patient's period runs from his first training to today.
    void Show(PatientStore* store, std::optional<long long> patient, const std::string& name);
    // Shows the period from `from` to `to`, both days included.
    void ShowPeriod(const QDate& from, const QDate& to);
    // Writes the report on the shown period; what to tell the therapist, in Polish.
    QString WriteReport(const std::filesystem::path& file) const;
    const ReportContent& Content() const { return content_; }

    QDateEdit* From() const { return from_; }
    QDateEdit* To() const { return to_; }
    QTabWidget* Plots() const { return plots_; }
    QChartView* TypesChart() const { return types_; }
    QChartView* CategoriesChart() const { return categories_; }
    QChartView* TimesChart() const { return times_; }
    QTableWidget* Missed() const { return missed_; }
    QLabel* Summary() const { return summary_; }
    QPushButton* ReportButton() const { return report_; }
    QPushButton* PrintButton() const { return print_; }

private:
    QWidget* MakePeriodRow();
    QChartView* AddChart(const QString& tab, const char* name);
    void Refresh();
    void FillMissed();
    void AskReport();
    void AskPrint();

    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLabel* summary_ = nullptr;
    QTabWidget* plots_ = nullptr;
    QChartView* types_ = nullptr;
    QChartView* categories_ = nullptr;
    QChartView* times_ = nullptr;
    QTableWidget* missed_ = nullptr;
    QPushButton* report_ = nullptr;
    QPushButton* print_ = nullptr;
    ModuleSettings module_;
    PatientStore* store_ = nullptr;
    std::optional<long long> patient_;
    ReportContent content_;
    bool showing_ = false; // the dates are being set: no refresh for each of them
};
