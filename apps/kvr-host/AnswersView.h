#pragma once

#include "ReportContent.h"

#include <QDesktopServices>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QChartView;
class QDateEdit;
class QLabel;
class QPagedPaintDevice;
class QLineEdit;
class QPushButton;
class QUrl;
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
    // new patient's period runs from his first training (`firstDay`,
    // YYYY-MM-DD; none: today) to today. They are read from the database
    // only once the view shows, or once they are asked for.
    void Show(PatientStore* store, std::optional<long long> patient, const std::string& name,
              const std::string& firstDay);
    // Shows the period from `from` to `to`, both days included.
    void ShowPeriod(const QDate& from, const QDate& to);
    // Writes the report on the shown period; what to tell the therapist, in Polish.
    QString WriteReport(const std::filesystem::path& file) const;
    // Paints the same report's pages on `device` (a printer); false when it cannot be painted on.
    bool PrintReport(QPagedPaintDevice& device) const;
    // The report's content on the shown period, read whole now if it is not yet.
    const ReportContent& Content() const;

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
    QLineEdit* Clinic() const { return clinic_; }
    QLineEdit* Therapist() const { return therapist_; }
    // Who the report is from, as the fields say.
    ReportIssuer Issuer() const;

    // Opens a written report for the therapist ("Otwórz"); the system's viewer.
    std::function<void(const QUrl&)> openFile = [](const QUrl& file) { QDesktopServices::openUrl(file); };

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakePeriodRow();
    QWidget* MakeIssuerRow();
    // The whole content with who the report is from.
    ReportContent Signed() const;
    // Reads the period now when the view shows, else once it does.
    void PeriodChanged();
    QChartView* AddChart(const QString& tab, const char* name);
    // The period's trainings and counts, read now if they are not yet.
    const ReportContent& Counted() const;
    void ShowContent();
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
    QLineEdit* clinic_ = nullptr;
    QLineEdit* therapist_ = nullptr;
    ModuleSettings module_;
    PatientStore* store_ = nullptr;
    std::optional<long long> patient_;
    mutable ReportContent content_;
    mutable bool stale_ = true; // the content is not yet of the period shown
    bool showing_ = false;      // the dates are being set: no refresh for each of them
};
