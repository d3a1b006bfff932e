#pragma once

#include "PatientStore.h"

#include <QWidget>

#include <optional>
#include <string>

class QChartView;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// What shows whether a patient's therapy worked: the probe plot
// (ProbeChart), the effect sizes per item set with the errors related and
// unrelated to the item, the minutes practised week by week against the
// weekly target the therapist sets, and the standardised tests, which the
// therapist enters here.
class EvidenceView : public QWidget {
public:
    explicit EvidenceView(QWidget* parent);
    // Shows the patient `id` of `store` (either may be missing); the
    // database is read when the view shows, so that a window whose tab is
    // another one does not wait for it.
    void Show(PatientStore* store, std::optional<long long> id, const std::string& patient);

    // Keeps the target field's minutes (0: none); what the database refuses is told.
    void SaveDoseTarget();
    // Keeps the test the fields describe; a refused one is told with why.
    void AddTest();
    // Asks, then removes the selected test.
    void RemoveTest();

    QChartView* Chart() const { return chart_; }
    QLabel* Figures() const { return figures_; }
    QTableWidget* Dose() const { return dose_; }
    QSpinBox* DoseTarget() const { return target_; }
    QTableWidget* Tests() const { return tests_; }
    QLineEdit* TestName() const { return testName_; }
    QDateEdit* TestDate() const { return testDate_; }
    QDoubleSpinBox* TestScore() const { return score_; }
    QDoubleSpinBox* TestMaximum() const { return maximum_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the patient's probes, figures, weeks and tests and shows them.
    void Read();
    QWidget* MakeDoseBox();
    QWidget* MakeTestsBox();
    void ShowDose();
    void ShowTests();
    bool Writable() const;

    PatientStore* store_ = nullptr;
    std::optional<long long> id_;
    std::string patient_;
    std::vector<StandardTest> shownTests_;
    bool stale_ = true; // what shows is not of the patient as the database has him
    QChartView* chart_ = nullptr;
    QLabel* figures_ = nullptr;
    QTableWidget* dose_ = nullptr;
    QSpinBox* target_ = nullptr;
    QPushButton* saveTarget_ = nullptr;
    QTableWidget* tests_ = nullptr;
    QLineEdit* testName_ = nullptr;
    QDateEdit* testDate_ = nullptr;
    QDoubleSpinBox* score_ = nullptr;
    QDoubleSpinBox* maximum_ = nullptr;
    QPushButton* addTest_ = nullptr;
    QPushButton* removeTest_ = nullptr;
};

// The effect sizes of each item set and its errors, as an HTML table the
// window shows (and its tests read).
QString EffectTable(const std::vector<ProbeRow>& probes, const ErrorRelations& errors);
