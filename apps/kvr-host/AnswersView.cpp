#include "AnswersView.h"

#include "AnswerCharts.h"
#include "ChartParts.h"
#include "ExportFile.h"
#include "PatientReport.h"
#include "ResultsText.h"
#include "TherapistMessages.h"
#include "Utf8.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kPictureRowPx = 52;

std::string Day(const QDate& date) {
    return date.toString("yyyy-MM-dd").toStdString();
}

QDateEdit* DateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("dd.MM.yyyy");
    return edit;
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// The patient and the period: "Ewa Żak — raport 2026-03-01–2026-03-31.pdf".
QString SuggestedFile(const ReportContent& content) {
    return QDir::home().filePath(QString("%1 — raport %2–%3.pdf")
                                     .arg(QString::fromStdString(FileNameOf(content.patient)),
                                          content.First().toString(Qt::ISODate),
                                          content.Last().toString(Qt::ISODate)));
}

QLineEdit* IssuerEdit(QWidget* parent, const char* name, const std::string& text) {
    auto* edit = new QLineEdit(Utf8(text), parent);
    edit->setObjectName(name);
    return edit;
}

// The content of no patient: nothing to read.
ReportContent EmptyContent(const std::string& name, const DateRange& range) {
    ReportContent content;
    content.patient = name;
    content.range = range;
    content.complete = true;
    return content;
}

} // namespace

AnswersView::AnswersView(QWidget* parent, ModuleSettings module)
    : QWidget(parent), module_(std::move(module)) {
    setObjectName("PAnaliza");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    plots_ = new QTabWidget(this);
    plots_->setObjectName("TabAnaliza");
    types_ = AddChart("Rodzaje zadań", "WykresRodzajow");
    categories_ = AddChart("Kategorie", "WykresKategorii");
    times_ = AddChart("Czas odpowiedzi", "WykresCzasow");
    missed_ = new QTableWidget(plots_);
    missed_->setObjectName("TMylone");
    missed_->setColumnCount(5);
    missed_->setHorizontalHeaderLabels({"Obrazek", "Słowo lub zdanie", "Zadane", "Pomyłki", "% pomyłek"});
    missed_->setTabKeyNavigation(false); // Tab goes on to the next control
    missed_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    missed_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    missed_->verticalHeader()->setVisible(false);
    missed_->verticalHeader()->setDefaultSectionSize(kPictureRowPx);
    missed_->setIconSize(QSize(kPictureRowPx * 4 / 3, kPictureRowPx - 4));
    missed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    plots_->addTab(missed_, "Najczęściej mylone");
    QObject::connect(plots_, &QTabWidget::currentChanged, this, [this] {
        if (plots_->currentWidget() == missed_ && missed_->rowCount() == 0 && !stale_) {
            FillMissed();
        }
    });
    summary_ = new QLabel(this);
    summary_->setObjectName("LAnaliza");
    summary_->setWordWrap(true);
    layout->addWidget(MakePeriodRow());
    layout->addWidget(summary_);
    layout->addWidget(plots_, 1);
    layout->addWidget(MakeIssuerRow());
}

// Who the report is from, kept in the user's configuration as it is typed,
// beside the report's buttons; in two rows, so that the tab stays narrow.
QWidget* AnswersView::MakeIssuerRow() {
    auto* row = new QWidget(this);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const ReportIssuer issuer = ReportIssuer::Read(ReportIssuer::UsersFile());
    clinic_ = IssuerEdit(row, "EPlacowka", issuer.clinic);
    therapist_ = IssuerEdit(row, "ETerapeuta", issuer.therapist);
    auto* clinic = new QLabel("P&lacówka:", row);
    clinic->setBuddy(clinic_);
    auto* therapist = new QLabel("T&erapeuta:", row);
    therapist->setBuddy(therapist_);
    layout->addWidget(clinic, 0, 0);
    layout->addWidget(clinic_, 0, 1);
    layout->addWidget(report_, 0, 2);
    layout->addWidget(therapist, 1, 0);
    layout->addWidget(therapist_, 1, 1);
    layout->addWidget(print_, 1, 2);
    layout->setColumnStretch(1, 1);
    for (QLineEdit* edit : {clinic_, therapist_}) {
        QObject::connect(edit, &QLineEdit::editingFinished, this,
                         [this] { Issuer().Save(ReportIssuer::UsersFile()); });
    }
    return row;
}

ReportIssuer AnswersView::Issuer() const {
    return {Utf8(clinic_->text().trimmed()), Utf8(therapist_->text().trimmed())};
}

QWidget* AnswersView::MakePeriodRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    from_ = DateEdit(row, "DOd");
    to_ = DateEdit(row, "DDo");
    report_ = new QPushButton("&Raport…", this);
    report_->setObjectName("BRaport");
    print_ = new QPushButton("&Drukuj…", this);
    print_->setObjectName("BDrukuj");
    auto* from = new QLabel("Okre&s od:", row);
    from->setBuddy(from_);
    auto* to = new QLabel("do:", row);
    to->setBuddy(to_);
    layout->addWidget(from);
    layout->addWidget(from_);
    layout->addWidget(to);
    layout->addWidget(to_);
    layout->addStretch(1);
    for (QDateEdit* edit : {from_, to_}) {
        QObject::connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!showing_) {
                PeriodChanged();
            }
        });
    }
    QObject::connect(report_, &QPushButton::clicked, this, [this] { AskReport(); });
    QObject::connect(print_, &QPushButton::clicked, this, [this] { AskPrint(); });
    return row;
}

QChartView* AnswersView::AddChart(const QString& tab, const char* name) {
    auto* view = new QChartView(plots_);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    view->setFocusPolicy(Qt::NoFocus); // a picture: Tab passes it by
    plots_->addTab(view, tab);
    return view;
}

void AnswersView::Show(PatientStore* store, std::optional<long long> patient, const std::string& name,
                       const std::string& firstDay) {
    const bool another = store != store_ || patient != patient_ || name != content_.patient;
    store_ = store;
    patient_ = patient;
    content_.patient = name;
    if (another) {
        const QDate today = QDate::currentDate();
        const QDate first =
            firstDay.empty() ? today : QDate::fromString(QString::fromStdString(firstDay), Qt::ISODate);
        ShowPeriod(std::min(first, today), std::max(first, today));
        return;
    }
    PeriodChanged();
}

void AnswersView::ShowPeriod(const QDate& from, const QDate& to) {
    showing_ = true;
    from_->setDate(from);
    to_->setDate(to);
    showing_ = false;
    PeriodChanged();
}

void AnswersView::PeriodChanged() {
    stale_ = true;
    const bool patient = store_ != nullptr && patient_.has_value();
    report_->setEnabled(patient);
    print_->setEnabled(patient);
    if (isVisible()) {
        ShowContent();
    }
}

void AnswersView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        ShowContent();
    }
}

const ReportContent& AnswersView::Content() const {
    Counted();
    if (!content_.complete && store_ && patient_) {
        ReadRestOfReport(content_, *store_, *patient_, module_);
    }
    return content_;
}

const ReportContent& AnswersView::Counted() const {
    if (stale_) {
        const DateRange range{Day(from_->date()), Day(to_->date())};
        const std::string name = content_.patient;
        content_ = store_ && patient_
                       ? ReadReportContent(*store_, *patient_, name, range, module_, ReportDepth::Shown)
                       : EmptyContent(name, range);
        stale_ = false;
    }
    return content_;
}

void AnswersView::ShowContent() {
    const ReportContent& content = Counted();
    const AnswerFigures& f = content.figures;
    const PlotPeriod period{content.First(), content.Last()};
    ReplaceChart(*types_, MakeAccuracyChart(f.taskTypes, "Dobre odpowiedzi według rodzaju zadań", period));
    ReplaceChart(*categories_, MakeAccuracyChart(f.categories, "Dobre odpowiedzi według kategorii", period));
    ReplaceChart(*times_, MakeResponseChart(f.times, period));
    missed_->setRowCount(0);
    if (plots_->currentWidget() == missed_) {
        FillMissed();
    }
    summary_->setText(QString("Treningów w tym okresie: %1, czas pracy: %2, odpowiedzi: %3, dobrych: %4.")
                          .arg(QString::number(content.trainings.size()), DurationText(content.WorkTime()),
                               QString::number(f.all.asked),
                               f.all.asked > 0 ? PercentText(f.all.right, f.all.asked) + "%" : QString("—")));
}

// The items missed most are read only when their tab shows (or the report
// needs them): they take the longest to count.
void AnswersView::FillMissed() {
    const ReportContent& content = Content();
    const std::vector<MissedItem>& missed = content.figures.missed;
    missed_->setRowCount(static_cast<int>(missed.size()));
    for (std::size_t i = 0; i < missed.size(); ++i) {
        const auto row = static_cast<int>(i);
        auto* picture = Cell("");
        if (const auto found = content.thumbnails.find(missed[i].picture);
            found != content.thumbnails.end()) {
            picture->setIcon(
                QIcon(QPixmap::fromImage(QImage::fromData(QByteArray::fromStdString(found->second)))));
        }
        missed_->setItem(row, 0, picture);
        missed_->setItem(row, 1, Cell(QString::fromStdString(missed[i].item)));
        missed_->setItem(row, 2, Cell(QString::number(missed[i].tally.asked)));
        missed_->setItem(row, 3, Cell(QString::number(missed[i].Missed())));
        missed_->setItem(row, 4, Cell(PercentText(missed[i].Missed(), missed[i].tally.asked) + "%"));
    }
}

ReportContent AnswersView::Signed() const {
    ReportContent content = Content();
    content.issuer = Issuer();
    return content;
}

QString AnswersView::WriteReport(const std::filesystem::path& file) const {
    const QString shown = QString::fromStdString(file.string());
    std::string error;
    if (!WriteReportPdf(Signed(), file, error)) {
        return QString("Nie udało się zapisać raportu w pliku %1 (%2). Wybierz inny folder albo inną nazwę "
                       "pliku.")
            .arg(shown, QString::fromStdString(error));
    }
    return QString("Raport pacjenta %1 (%2) został zapisany w pliku %3.")
        .arg(QString::fromStdString(content_.patient), content_.Period(), shown);
}

bool AnswersView::PrintReport(QPagedPaintDevice& device) const {
    return PaintReport(Signed(), device);
}

void AnswersView::AskReport() {
    const QString file = QFileDialog::getSaveFileName(this, "Zapisz raport pacjenta",
                                                      SuggestedFile(Content()), "Pliki PDF (*.pdf)");
    if (file.isEmpty()) {
        return;
    }
    const QString told = WriteReport(file.toStdString());
    if (!std::filesystem::exists(file.toStdString())) {
        TellTherapist(this, told, Tone::Warning);
    } else if (OfferTherapist(this, told, "Otwórz")) {
        openFile(QUrl::fromLocalFile(file));
    }
}

void AnswersView::AskPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Drukuj raport");
    if (dialog.exec() == QDialog::Accepted && !PrintReport(printer)) {
        TellTherapist(
            this,
            "Nie udało się wydrukować raportu: drukarka go nie przyjęła. Sprawdź, czy drukarka jest "
            "włączona i gotowa, albo zapisz raport do pliku PDF przyciskiem „Raport…” i wydrukuj go "
            "później.",
            Tone::Warning);
    }
}
