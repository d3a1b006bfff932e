/*
 * Shows a patient's probe chart, effect sizes, weekly dose and standardised tests on one scrolling
 * page, and lets the therapist set the dose target and add or remove tests. Show only takes over
 * the store and patient and marks the view stale; Read then fills the widgets, at once when the
 * view is visible, otherwise from showEvent. The button handlers write to the store and then read
 * back from it, so the widgets follow what was stored. shownTests_ links the table rows to the
 * stored tests and has to change together with the table. EffectTable needs no widget and returns
 * its figures as HTML.
 */
#include "EvidenceView.h"

#include "ChartParts.h"
#include "EffectTexts.h"
#include "PolishQuotes.h"
#include "ProbeChart.h"
#include "ResultsText.h"
#include "TherapistMessages.h"
#include "Utf8.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {

using namespace ProbeStatistics;

// The minutes in a whole week, 10080, are the upper limit of the weekly target.
constexpr int kMostMinutes = 7 * 24 * 60;
constexpr double kHighestScore = 1000.0;
constexpr int kChartHeight = 320;
constexpr int kListHeight = 160;

// An empty phase gives a dash, and Mean is not called for it.
QString Percent(const std::vector<double>& shares) {
    return shares.empty() ? QString("—") : DecimalText(100.0 * Mean(shares), 0) + "%";
}

// The values are escaped because a text such as "p < 0,001" would otherwise be read as the start
// of a tag. `what` goes in as it is, so callers must pass text that is valid HTML.
QString Row(const QString& what, const QString& trained, const QString& control) {
    return QString("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
        .arg(what, trained.toHtmlEscaped(), control.toHtmlEscaped());
}

QString Day(const std::string& isoDay) {
    return QDate::fromString(Utf8(isoDay), Qt::ISODate).toString("dd.MM.yyyy");
}

QTableWidget* MakeTable(QWidget* parent, const QStringList& headers, const char* objectName) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the next control instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumHeight(kListHeight);
    return table;
}

// The row must already exist, so setRowCount comes first. The table owns the items it is given and
// deletes the one an item replaces, so a row can be filled again.
void Fill(QTableWidget& table, int row, const QStringList& cells) {
    for (int column = 0; column < cells.size(); ++column) {
        table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

} // namespace

QString EffectTable(const std::vector<ProbeRow>& probes, const ErrorRelations& errors) {
    if (probes.empty()) {
        return "Jeszcze żadnej sesji próbnej. Wielkości efektu pokażą się tu po sesjach próbnych linii "
               "bazowej "
               "(co najmniej 3, przed pierwszym treningiem zadań ćwiczonych) i w trakcie terapii.";
    }
    std::array<ProbeSeries, 2> series = {SeriesOf(probes, ItemSet::Trained),
                                         SeriesOf(probes, ItemSet::Control)};
    // Runs one formatter over the trained and then the control series. This order matches the
    // header's columns; swapping it would put the figures under the wrong heading.
    const auto both = [&](const auto& text) { return std::pair{text(series[0]), text(series[1])}; };
    QString html =
        "<table cellspacing='0' cellpadding='3'><tr><th></th><th align='left'>zadania ćwiczone</th>"
        "<th align='left'>zadania kontrolne</th></tr>";
    const auto add = [&](const QString& what, const std::pair<QString, QString>& values) {
        html += Row(what, values.first, values.second);
    };
    add("Sesje próbne: linia bazowa / terapia / po terapii", both([](const ProbeSeries& s) {
            return QString("%1 / %2 / %3")
                .arg(s.baseline.size())
                .arg(s.therapy.size())
                .arg(s.maintenance.size());
        }));
    add("Poprawnych w linii bazowej (średnio)",
        both([](const ProbeSeries& s) { return Percent(s.baseline); }));
    add("Poprawnych później (średnio: po terapii, a bez takich sesji w terapii)",
        both([](const ProbeSeries& s) { return Percent(LaterProbes(s)); }));
    add("d Beesona i Robeya", both([](const ProbeSeries& s) { return FigureText(BeesonRobeyD(s)); }));
    add("Tau-U (linia bazowa – terapia)", both([](const ProbeSeries& s) { return TauUText(TauU(s)); }));
    add("Część możliwego zysku",
        both([](const ProbeSeries& s) { return FigureText(ProportionOfMaximalGain(s)); }));
    // Answers without a category are added only when there are some: 4 related, 2 unrelated and 1
    // unknown give "4 / 2 (i 1 bez kategorii)".
    const auto wrong = [&](ItemSet set) {
        const RelationCounts& counts = errors.Of(set);
        QString text = QString("%1 / %2").arg(counts.related).arg(counts.unrelated);
        return counts.unknown > 0 ? text + QString(" (i %1 bez kategorii)").arg(counts.unknown) : text;
    };
    add("Błędy: obrazek tej samej kategorii / innej", {wrong(ItemSet::Trained), wrong(ItemSet::Control)});
    html += "</table>";
    // With 0, 1 or 2 baseline probes the note follows the table, and the figures above it stay as
    // they are.
    if (const int baseline = BaselineCount(probes); baseline < 3) {
        html +=
            QString(
                "<p><b>Linia bazowa jest za krótka: %1 z zalecanych co najmniej 3 sesji próbnych.</b></p>")
                .arg(baseline);
    }
    return html;
}

EvidenceView::EvidenceView(QWidget* parent) : QWidget(parent) {
    setObjectName("PEfekt");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* layout = new QVBoxLayout(page);
    chart_ = new QChartView(page);
    chart_->setObjectName("WykresSesjiProbnych");
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(kChartHeight);
    // The chart takes no keyboard focus, so Tab passes it by.
    chart_->setFocusPolicy(Qt::NoFocus);
    auto* effect = new QGroupBox("Efekt w liczbach", page);
    auto* effectLayout = new QVBoxLayout(effect);
    figures_ = new QLabel(effect);
    figures_->setObjectName("TEfekt");
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    effectLayout->addWidget(figures_);
    auto* boxes = new QHBoxLayout();
    // The boxes are created as children of the view itself. They move to `page` when addLayout
    // below takes in their row, and so scroll with the rest.
    boxes->addWidget(MakeDoseBox(), 1);
    boxes->addWidget(MakeTestsBox(), 1);
    layout->addWidget(chart_);
    layout->addWidget(effect);
    layout->addLayout(boxes);
    layout->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll);
}

QWidget* EvidenceView::MakeDoseBox() {
    auto* box = new QGroupBox("Minuty ćwiczeń w tygodniu", this);
    auto* layout = new QVBoxLayout(box);
    dose_ = MakeTable(box, {"Tydzień od", "Minuty", "Treningi", "% celu"}, "TDawka");
    auto* targetRow = new QHBoxLayout();
    target_ = new QSpinBox(box);
    target_->setObjectName("ECelTygodniowy");
    target_->setRange(0, kMostMinutes);
    // A spin box shows this text in place of its minimum, so 0 reads as "brak", no target.
    // ShowDose turns a missing target into 0 and SaveDoseTarget turns 0 back into none; the range
    // has to keep starting at 0 for this.
    target_->setSpecialValueText("brak");
    target_->setSuffix(" min");
    auto* label = new QLabel("Cel ty&godniowy:", box);
    // The buddy makes the label's shortcut, Alt+G, move the focus to the spin box.
    label->setBuddy(target_);
    saveTarget_ = new QPushButton("Zapa&miętaj cel", box);
    saveTarget_->setObjectName("BZapiszCel");
    QObject::connect(saveTarget_, &QPushButton::clicked, this, [this] { SaveDoseTarget(); });
    targetRow->addWidget(label);
    targetRow->addWidget(target_, 1);
    targetRow->addWidget(saveTarget_);
    layout->addWidget(dose_, 1);
    layout->addLayout(targetRow);
    return box;
}

QWidget* EvidenceView::MakeTestsBox() {
    auto* box = new QGroupBox("Testy standaryzowane", this);
    auto* layout = new QVBoxLayout(box);
    tests_ = MakeTable(box, {"Test", "Data", "Wynik"}, "TTesty");
    testName_ = new QLineEdit(box);
    testName_->setObjectName("ENazwaTestu");
    testName_->setPlaceholderText("nazwa testu, np. rozumienie słów");
    testDate_ = new QDateEdit(QDate::currentDate(), box);
    testDate_->setObjectName("DDataTestu");
    testDate_->setCalendarPopup(true);
    testDate_->setDisplayFormat("dd.MM.yyyy");
    score_ = new QDoubleSpinBox(box);
    score_->setObjectName("EWynikTestu");
    maximum_ = new QDoubleSpinBox(box);
    maximum_->setObjectName("EMaksimumTestu");
    // Score and maximum share one range and one decimal, the same precision that ShowTests prints.
    for (QDoubleSpinBox* number : {score_, maximum_}) {
        number->setRange(0.0, kHighestScore);
        number->setDecimals(1);
        number->setLocale(TherapistLocale());
    }
    maximum_->setValue(30.0);
    auto* scoreRow = new QHBoxLayout();
    scoreRow->addWidget(testDate_);
    scoreRow->addWidget(score_);
    scoreRow->addWidget(new QLabel("z", box));
    scoreRow->addWidget(maximum_);
    addTest_ = new QPushButton("Doda&j test", box);
    addTest_->setObjectName("BDodajTest");
    removeTest_ = new QPushButton("&Usuń test…", box);
    removeTest_->setObjectName("BUsunTest");
    QObject::connect(addTest_, &QPushButton::clicked, this, [this] { AddTest(); });
    QObject::connect(removeTest_, &QPushButton::clicked, this, [this] { RemoveTest(); });
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(addTest_);
    buttons->addWidget(removeTest_);
    buttons->addStretch(1);
    layout->addWidget(tests_, 1);
    layout->addWidget(testName_);
    layout->addLayout(scoreRow);
    layout->addLayout(buttons);
    return box;
}

// The pointer is tested before the store is asked. The handlers use store_ and id_ only after this
// holds, so neither can be missing there.
bool EvidenceView::Writable() const {
    return store_ != nullptr && id_ && !store_->ReadOnly();
}

void EvidenceView::Show(PatientStore* store, std::optional<long long> id, const std::string& patient) {
    // The view keeps the bare pointer, so the store must live until Show is called with another
    // one or the view is no longer used.
    store_ = store;
    // Dropping the id when there is no store means that a set id_ implies a store_; the reading
    // methods rely on this and test id_ alone.
    id_ = store != nullptr ? id : std::nullopt;
    patient_ = patient;
    stale_ = true;
    // A hidden view leaves the queries to showEvent, so switching patients costs nothing until it
    // is seen.
    if (isVisible()) {
        Read();
    }
}

void EvidenceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        Read();
    }
}

void EvidenceView::Read() {
    stale_ = false;
    const std::vector<ProbeRow> probes = id_ ? store_->Probes(*id_) : std::vector<ProbeRow>{};
    // This has to come before the chart and ShowTests, which both draw from shownTests_.
    shownTests_ = id_ ? store_->StandardTests(*id_) : std::vector<StandardTest>{};
    const PhaseDates dates =
        id_ ? PhaseDates{store_->TherapyStart(*id_), store_->TherapyEnd(*id_)} : PhaseDates{};
    ReplaceChart(*chart_, MakeProbeChart(probes, shownTests_, dates));
    // Without a patient the label is empty; a patient without probes gets EffectTable's
    // explanation instead.
    figures_->setText(id_ ? EffectTable(probes, store_->Errors(*id_)) : QString());
    ShowDose();
    ShowTests();
    // The controls are set at each Read because another patient or store can change whether
    // writing is possible. The handlers check Writable again themselves.
    for (QWidget* control : std::initializer_list<QWidget*>{target_, saveTarget_, testName_, testDate_,
                                                            score_, maximum_, addTest_, removeTest_}) {
        control->setEnabled(Writable());
    }
}

void EvidenceView::ShowDose() {
    const int target = id_ ? store_->WeeklyDoseTarget(*id_).value_or(0) : 0;
    target_->setValue(target);
    const std::vector<WeekDose> weeks = id_ ? store_->WeeklyDose(*id_) : std::vector<WeekDose>{};
    dose_->setRowCount(static_cast<int>(weeks.size()));
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        const WeekDose& week = weeks[i];
        // With a target of 120, a week of 90 minutes shows 75%. Without one the target is 0, and
        // the dash avoids dividing by it.
        Fill(*dose_, static_cast<int>(i),
             {Day(week.monday), DecimalText(week.minutes, 0), QString::number(week.trainings),
              target > 0 ? DecimalText(100.0 * week.minutes / target, 0) + "%" : QString("—")});
    }
    dose_->scrollToBottom();
}

void EvidenceView::ShowTests() {
    tests_->setRowCount(static_cast<int>(shownTests_.size()));
    for (std::size_t i = 0; i < shownTests_.size(); ++i) {
        const StandardTest& test = shownTests_[i];
        // With one decimal, ",0" is the whole fraction: 24,0 is shortened to 24, while 27,5 stays.
        Fill(*tests_, static_cast<int>(i),
             {Utf8(test.name), Day(test.date),
              QString("%1 z %2").arg(DecimalText(test.score, 1).remove(",0"),
                                     DecimalText(test.maxScore, 1).remove(",0"))});
    }
}

void EvidenceView::SaveDoseTarget() {
    if (!Writable()) {
        return;
    }
    const int minutes = target_->value();
    if (!store_->SetWeeklyDoseTarget(*id_, minutes > 0 ? std::optional(minutes) : std::nullopt)) {
        TellTherapist(this, Utf8("Nie można zapisać celu tygodniowego: " + store_->LastError() + "."),
                      Tone::Warning);
    }
    // This runs after a failed save too: it puts the stored target back into the box and works out
    // the percent column anew.
    ShowDose();
}

void EvidenceView::AddTest() {
    if (!Writable()) {
        return;
    }
    // The date goes to the store as YYYY-MM-DD, the form Day reads back, and not as the field
    // displays it.
    const StandardTest test{0, Utf8(testName_->text().trimmed()),
                            Utf8(testDate_->date().toString(Qt::ISODate)), score_->value(),
                            maximum_->value()};
    if (!store_->AddStandardTest(*id_, test)) {
        TellTherapist(this, Utf8("Nie można zapisać testu: " + store_->LastError() + "."), Tone::Warning);
        // Leaving here keeps the typed name in its field for another try.
        return;
    }
    testName_->clear();
    // The whole view is read again, since the chart is drawn from the tests as well.
    Read();
}

void EvidenceView::RemoveTest() {
    // The row is -1 when no cell is current. Otherwise it is also the index in shownTests_, as
    // ShowTests fills the rows in that order; sorting inside the table would break the match and
    // remove the wrong test.
    const int row = tests_->currentRow();
    if (!Writable() || row < 0 || row >= static_cast<int>(shownTests_.size())) {
        return;
    }
    const StandardTest& test = shownTests_[static_cast<std::size_t>(row)];
    // One arg call takes all three texts, so a test or patient name that contains "%2" stays as
    // typed; chained calls would replace it.
    if (!ConfirmWithTherapist(this,
                              QString("Usunąć test %1 z %2 pacjenta %3?")
                                  .arg(Utf8(Quoted(test.name)), Day(test.date), Utf8(Quoted(patient_))),
                              "Usuń test")) {
        return;
    }
    if (!store_->RemoveStandardTest(*id_, test.id)) {
        TellTherapist(this, Utf8("Nie można usunąć testu: " + store_->LastError() + "."), Tone::Warning);
    }
    // After a failed removal this brings the list back in line with the store. It also replaces
    // shownTests_, so `test` must not be used past this point.
    Read();
}
