#include "AnswersView.h"

#include "AnswerCharts.h"
#include "ChartParts.h"
#include "ExportFile.h"
#include "PatientReport.h"
#include "ResultsText.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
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

QString SuggestedFile(const std::string& patient) {
    return QDir::home().filePath(QString::fromStdString(FileNameOf(patient)) + " — raport.pdf");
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
    missed_->setColumnCount(4);
    missed_->setHorizontalHeaderLabels({"Obrazek", "Słowo lub zdanie", "Zadane", "Dobrze"});
    missed_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    missed_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    missed_->verticalHeader()->setVisible(false);
    missed_->verticalHeader()->setDefaultSectionSize(kPictureRowPx);
    missed_->setIconSize(QSize(kPictureRowPx * 4 / 3, kPictureRowPx - 4));
    missed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    plots_->addTab(missed_, "Najczęściej mylone");
    summary_ = new QLabel(this);
    summary_->setObjectName("LAnaliza");
    summary_->setWordWrap(true);
    layout->addWidget(MakePeriodRow());
    layout->addWidget(summary_);
    layout->addWidget(plots_, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(report_);
    buttons->addWidget(print_);
    layout->addLayout(buttons);
}

QWidget* AnswersView::MakePeriodRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    from_ = DateEdit(row, "DOd");
    to_ = DateEdit(row, "DDo");
    report_ = new QPushButton("Raport…", row);
    report_->setObjectName("BRaport");
    print_ = new QPushButton("Drukuj…", row);
    print_->setObjectName("BDrukuj");
    layout->addWidget(new QLabel("Okres od:", row));
    layout->addWidget(from_);
    layout->addWidget(new QLabel("do:", row));
    layout->addWidget(to_);
    layout->addStretch(1);
    for (QDateEdit* edit : {from_, to_}) {
        QObject::connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!showing_) {
                Refresh();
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
    plots_->addTab(view, tab);
    return view;
}

void AnswersView::Show(PatientStore* store, std::optional<long long> patient, const std::string& name) {
    const bool another = store != store_ || patient != patient_ || name != content_.patient;
    store_ = store;
    patient_ = patient;
    content_.patient = name;
    if (another) {
        const std::vector<TrainingRow> all =
            store_ && patient_ ? store_->History(*patient_) : std::vector<TrainingRow>{};
        const QDate today = QDate::currentDate();
        const QDate first = all.empty() ? today : StartedAt(all.front()).date();
        ShowPeriod(std::min(first, today), std::max(first, today));
        return;
    }
    Refresh();
}

void AnswersView::ShowPeriod(const QDate& from, const QDate& to) {
    showing_ = true;
    from_->setDate(from);
    to_->setDate(to);
    showing_ = false;
    Refresh();
}

void AnswersView::Refresh() {
    const DateRange range{Day(from_->date()), Day(to_->date())};
    const std::string name = content_.patient;
    content_ = store_ && patient_ ? ReadReportContent(*store_, *patient_, name, range, module_)
                                  : ReportContent{name, range, {}, {}, {}, {}};
    const AnswerFigures& f = content_.figures;
    ReplaceChart(*types_, MakeAccuracyChart(f.taskTypes, "Dobre odpowiedzi według rodzaju zadań"));
    ReplaceChart(*categories_, MakeAccuracyChart(f.categories, "Dobre odpowiedzi według kategorii"));
    ReplaceChart(*times_, MakeResponseChart(f.times));
    FillMissed();
    summary_->setText(QString("Treningów w tym okresie: %1, czas pracy: %2, odpowiedzi: %3, dobrych: %4.")
                          .arg(QString::number(content_.trainings.size()), DurationText(content_.WorkTime()),
                               QString::number(f.all.asked),
                               f.all.asked > 0 ? PercentText(f.all.right, f.all.asked) + "%" : QString("—")));
    const bool patient = store_ != nullptr && patient_.has_value();
    report_->setEnabled(patient);
    print_->setEnabled(patient);
}

void AnswersView::FillMissed() {
    const std::vector<MissedItem>& missed = content_.figures.missed;
    missed_->setRowCount(static_cast<int>(missed.size()));
    for (std::size_t i = 0; i < missed.size(); ++i) {
        const auto row = static_cast<int>(i);
        auto* picture = Cell("");
        if (const auto found = content_.thumbnails.find(missed[i].picture);
            found != content_.thumbnails.end()) {
            picture->setIcon(
                QIcon(QPixmap::fromImage(QImage::fromData(QByteArray::fromStdString(found->second)))));
        }
        missed_->setItem(row, 0, picture);
        missed_->setItem(row, 1, Cell(QString::fromStdString(missed[i].item)));
        missed_->setItem(row, 2, Cell(QString::number(missed[i].tally.asked)));
        missed_->setItem(row, 3, Cell(QString::number(missed[i].tally.right)));
    }
}

QString AnswersView::WriteReport(const std::filesystem::path& file) const {
    const QString shown = QString::fromStdString(file.string());
    std::string error;
    if (!WriteReportPdf(content_, file, error)) {
        return QString("Nie udało się zapisać raportu w pliku %1 (%2). Wybierz inny folder albo inną nazwę "
                       "pliku.")
            .arg(shown, QString::fromStdString(error));
    }
    return QString("Raport pacjenta %1 (%2) został zapisany w pliku %3.")
        .arg(QString::fromStdString(content_.patient), content_.Period(), shown);
}

void AnswersView::AskReport() {
    const QString file = QFileDialog::getSaveFileName(this, "Zapisz raport pacjenta",
                                                      SuggestedFile(content_.patient), "Pliki PDF (*.pdf)");
    if (!file.isEmpty()) {
        QMessageBox::information(this, "Raport", WriteReport(file.toStdString()));
    }
}

void AnswersView::AskPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Drukuj raport");
    if (dialog.exec() == QDialog::Accepted && !PaintReport(content_, printer)) {
        QMessageBox::warning(this, "Drukowanie",
                             "Nie udało się wydrukować raportu: drukarka go nie przyjęła. Sprawdź, czy "
                             "drukarka jest włączona i gotowa, albo zapisz raport do pliku PDF przyciskiem "
                             "„Raport…” i wydrukuj go później.");
    }
}
