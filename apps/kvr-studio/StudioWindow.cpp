#include "StudioWindow.h"

#include "ItemDialog.h"
#include "TryRun.h"

#include "studio/BaseEntries.h"
#include "studio/BoardNotes.h"
#include "studio/ContentTextWriter.h"
#include "studio/StudioError.h"
#include "studio/WorkArchive.h"
#include "studio/WorkContent.h"
#include "studio/WorkOpener.h"

#include "platform/Sound.h"
#include "platform/core/InstallLayout.h"
#include "programs/BoardWarnings.h"
#include "taskmodel/TaskTypes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <set>

namespace fs = std::filesystem;
using studio::ItemKind;

namespace {

constexpr int kThumbnailSide = 48;
constexpr int kAutosaveMs = 5000;
constexpr int kBoardOfSix = 6;

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString SetName(const studio::StudioItem& item) {
    if (item.kind == ItemKind::BasicWord) {
        return "podstawowy";
    }
    if (item.kind == ItemKind::TrueFalse) {
        return "prawda–fałsz";
    }
    return studio::CategoryWord(item.category);
}

QString Words(const studio::StudioItem& item) {
    switch (item.kind) {
    case ItemKind::Definition:
        return Q(item.word) + " — " + Q(item.text);
    case ItemKind::Sentence:
        return Q(item.text) + "  [" + Q(item.alternative1) + " / " + Q(item.alternative2) + "]";
    case ItemKind::TrueFalse:
        return Q(item.text) + (item.correct == 2 ? "  (fałsz)" : "  (prawda)");
    default:
        return Q(item.word);
    }
}

} // namespace

StudioWindow::Paths StudioWindow::DefaultPaths() {
    const fs::path programs = QCoreApplication::applicationDirPath().toStdString();
    const fs::path data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    return {kvr::BesideOrInstalled(programs, kvr::InstalledPart::Data, "kvr_Tavelkor.dat"),
            data / "Dravo" / "Kelvorium" / "kvr-studio" / "autosave.kvrwork", programs};
}

StudioWindow::StudioWindow(Paths paths, QWidget* parent) : QMainWindow(parent), paths_(std::move(paths)) {
    setWindowTitle("Kelvorium – własne materiały (Tavelkor)");
    items_ = new QTableWidget(0, 7, this);
    items_->setHorizontalHeaderLabels(
        {"Zestaw", "Poziom", "Rodzaj", "Słowa", "Obrazek", "Nagrania", "Uwagi"});
    items_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    items_->verticalHeader()->setDefaultSectionSize(kThumbnailSide + 4);
    items_->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    items_->setSelectionBehavior(QAbstractItemView::SelectRows);
    items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(items_, &QTableWidget::cellDoubleClicked, this, &StudioWindow::EditItem);
    warnings_ = new QPlainTextEdit(this);
    warnings_->setReadOnly(true);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(items_);
    splitter->addWidget(warnings_);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    status_ = new QLabel(this);
    statusBar()->addWidget(status_);
    BuildActions();
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(kAutosaveMs);
    connect(autosaveTimer_, &QTimer::timeout, this, &StudioWindow::Autosave);
    resize(1100, 700);
    OfferAutosave();
    Refresh();
}

void StudioWindow::BuildActions() {
    QToolBar* bar = addToolBar("Praca");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction("Nowy", this, &StudioWindow::NewWork);
    bar->addAction("Otwórz…", this, &StudioWindow::Open);
    bar->addAction("Zapisz", this, &StudioWindow::Save);
    bar->addAction("Zapisz jako…", this, &StudioWindow::SaveAs);
    bar->addSeparator();
    bar->addAction("Dodaj…", this, &StudioWindow::AddItem);
    bar->addAction("Edytuj…", this, &StudioWindow::EditItem);
    bar->addAction("Usuń", this, &StudioWindow::RemoveItem);
    bar->addAction("Odsłuchaj", this, &StudioWindow::PlaySelected);
    bar->addSeparator();
    bar->addAction("Importuj listę słów…", this, &StudioWindow::Import);
    bar->addAction("Wypróbuj", this, &StudioWindow::Try);
}

const std::vector<ContainerWriter::Entry>& StudioWindow::Base() {
    if (!baseRead_) {
        baseRead_ = true;
        try {
            base_ = studio::BaseEntries(paths_.base);
        } catch (const studio::StudioError&) {
            base_.clear();
        }
    }
    return base_;
}

std::set<AnsiString> StudioWindow::BaseNames() {
    std::set<AnsiString> names;
    for (const ContainerWriter::Entry& entry : Base()) {
        names.insert(entry.name.LowerCase());
    }
    return names;
}

void StudioWindow::SetWork(studio::StudioWork work) {
    work_ = std::move(work);
    notEditable_.clear();
    Refresh();
}

void StudioWindow::NewWork() {
    SetWork({});
    file_.clear();
    Changed();
}

void StudioWindow::OpenFile(const fs::path& path) {
    try {
        studio::OpenedWork opened = studio::OpenWork(path);
        work_ = std::move(opened.work);
        notEditable_ = std::move(opened.notEditable);
        // A container with items the studio cannot write again is never
        // saved over: Save asks for a new file.
        file_ = notEditable_.empty() ? path : fs::path();
        dirty_ = false;
        Refresh();
    } catch (const studio::StudioError& error) {
        QMessageBox::warning(this, "Otwieranie", Q(error.what()));
    }
}

void StudioWindow::Open() {
    const QString path =
        QFileDialog::getOpenFileName(this, "Otwórz plik zasobów", QString(), "Zasoby (*.dat)");
    if (!path.isEmpty()) {
        OpenFile(path.toStdString());
    }
}

void StudioWindow::FillRow(int row, const studio::StudioItem& item) {
    items_->setItem(row, 0, new QTableWidgetItem(SetName(item)));
    items_->setItem(row, 1,
                    new QTableWidgetItem(studio::HasCategory(item.kind) ? "" : QString::number(item.level)));
    items_->setItem(row, 2, new QTableWidgetItem(studio::KindName(item.kind)));
    items_->setItem(row, 3, new QTableWidgetItem(Words(item)));
    auto* picture = new QTableWidgetItem;
    const std::vector<std::string> names = studio::PictureNamesOf(item);
    if (const std::string* jpeg = names.empty() ? nullptr : work_.Picture(names.front())) {
        picture->setIcon(QIcon(QPixmap::fromImage(QImage::fromData(QByteArray::fromStdString(*jpeg)))));
    } else {
        picture->setText(names.empty() ? "prawda / fałsz" : "");
    }
    items_->setItem(row, 4, picture);
}

void StudioWindow::Refresh() {
    items_->setRowCount(static_cast<int>(work_.items.size()));
    for (std::size_t i = 0; i < work_.items.size(); ++i) {
        FillRow(static_cast<int>(i), work_.items[i]);
    }
    QStringList notes;
    const std::set<AnsiString> base = BaseNames();
    if (Base().empty()) {
        notes << "Brak zasobów podstawowych " + Q(paths_.base.string()) +
                     " (instrukcje, informacje zwrotne, obrazki paska): bez nich nie można zapisać.";
    }
    try {
        const studio::WorkContent content(work_.items);
        for (std::size_t i = 0; i < work_.items.size(); ++i) {
            const studio::ItemNeeds needs = content.NeedsOf(i);
            QStringList missing;
            for (const studio::ItemNeeds::Picture& picture : needs.pictures) {
                if (work_.Picture(picture.name) == nullptr && !base.contains(picture.file.LowerCase())) {
                    missing << "brak obrazka " + Q(picture.name);
                }
            }
            int own = 0;
            int spoken = 0;
            for (const studio::ItemNeeds::Recording& recording : needs.recordings) {
                const bool has = !recording.spoken.empty() && work_.Recording(recording.spoken) != nullptr;
                own += has ? 1 : 0;
                spoken += !has && !base.contains(recording.file.LowerCase()) ? 1 : 0;
            }
            const auto row = static_cast<int>(i);
            items_->setItem(row, 5,
                            new QTableWidgetItem(QString("własne: %1, syntezator: %2").arg(own).arg(spoken)));
            items_->setItem(row, 6, new QTableWidgetItem(missing.join("; ")));
        }
        for (const BoardShortfall& shortfall : BoardShortfalls(content.Tables(), kBoardOfSix)) {
            notes << Q(studio::ShortfallText(shortfall));
        }
    } catch (const studio::StudioError& error) {
        notes << "Tej pracy nie można jeszcze zapisać: " + Q(error.what());
        if (error.item >= 0) {
            items_->setItem(error.item, 6, new QTableWidgetItem(Q(error.what())));
        }
    }
    for (const std::string& item : notEditable_) {
        notes << "Tylko do odczytu (nie zostanie zapisane): " + Q(item);
    }
    warnings_->setPlainText(notes.isEmpty() ? "Brak uwag." : notes.join("\n"));
    status_->setText(QString("Pozycji: %1%2")
                         .arg(work_.items.size())
                         .arg(file_.empty() ? "" : "  •  " + Q(file_.string())));
}

void StudioWindow::Changed() {
    dirty_ = true;
    Refresh();
    autosaveTimer_->start();
}

void StudioWindow::closeEvent(QCloseEvent* event) {
    if (dirty_) {
        Autosave();
    }
    QMainWindow::closeEvent(event);
}

void StudioWindow::Autosave() {
    try {
        fs::create_directories(paths_.autosave.parent_path());
        studio::WriteWorkArchive(work_, paths_.autosave);
    } catch (const studio::StudioError& error) {
        ShowAutosaveFailure(Q(error.what()));
    } catch (const std::exception& error) {
        ShowAutosaveFailure("nie można zapisać kopii pracy (" + QString::fromUtf8(error.what()) + ")");
    }
}

void StudioWindow::ShowAutosaveFailure(QString reason) {
    reason[0] = reason[0].toUpper();
    status_->setText(reason + ". Zapisz pracę przyciskiem „Zapisz”, by jej nie stracić.");
}

void StudioWindow::OfferAutosave() {
    if (!fs::exists(paths_.autosave)) {
        return;
    }
    try {
        studio::StudioWork saved = studio::ReadWorkArchive(paths_.autosave);
        if (!saved.items.empty()) {
            work_ = std::move(saved);
            status_->setText("Przywrócono ostatnią pracę z kopii.");
        }
    } catch (const studio::StudioError& error) {
        status_->setText(Q(error.what()));
    }
}

void StudioWindow::AddItem() {
    studio::StudioItem item;
    const int row = items_->currentRow();
    if (row >= 0 && row < static_cast<int>(work_.items.size())) {
        item.kind = work_.items[static_cast<std::size_t>(row)].kind;
        item.level = work_.items[static_cast<std::size_t>(row)].level;
        item.category = work_.items[static_cast<std::size_t>(row)].category;
    }
    ItemDialog dialog(work_, item, BaseNames(), this);
    if (dialog.exec() == QDialog::Accepted) {
        work_.items.push_back(dialog.Item());
    }
    Changed();
}

void StudioWindow::EditItem() {
    const int row = items_->currentRow();
    if (row < 0 || row >= static_cast<int>(work_.items.size())) {
        return;
    }
    ItemDialog dialog(work_, work_.items[static_cast<std::size_t>(row)], BaseNames(), this);
    if (dialog.exec() == QDialog::Accepted) {
        work_.items[static_cast<std::size_t>(row)] = dialog.Item();
    }
    Changed();
}

void StudioWindow::PlaySelected() {
    const int row = items_->currentRow();
    if (row < 0 || row >= static_cast<int>(work_.items.size())) {
        return;
    }
    try {
        const studio::WorkContent content(work_.items);
        const studio::ItemNeeds::Recording recording =
            content.NeedsOf(static_cast<std::size_t>(row)).recordings.front();
        const std::string* wav = work_.Recording(recording.spoken);
        for (const ContainerWriter::Entry& entry : Base()) {
            if (wav == nullptr && entry.name.LowerCase() == recording.file.LowerCase()) {
                wav = &entry.data;
            }
        }
        if (wav == nullptr) {
            status_->setText("Ta pozycja nie ma jeszcze nagrania: przy zapisie powie je syntezator.");
            return;
        }
        PlaySound(wav->data(), wav->size(), SND_MEMORY | SND_ASYNC);
    } catch (const studio::StudioError& error) {
        status_->setText(Q(error.what()));
    }
}

void StudioWindow::RemoveItem() {
    const int row = items_->currentRow();
    if (row >= 0 && row < static_cast<int>(work_.items.size())) {
        work_.items.erase(work_.items.begin() + row);
        Changed();
    }
}

bool StudioWindow::RunWithProgress(const QString& title,
                                   const std::function<void(const studio::Progress&)>& work) {
    QProgressDialog progress(title, "Anuluj", 0, 100, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    const studio::Progress report{[&progress](std::size_t done, std::size_t total) {
                                      progress.setMaximum(static_cast<int>(total));
                                      progress.setValue(static_cast<int>(done));
                                      QApplication::processEvents();
                                  },
                                  [&progress] { return progress.wasCanceled(); }};
    try {
        work(report);
        return true;
    } catch (const studio::SaveCancelled&) {
        status_->setText("Anulowano; nic nie zapisano.");
    } catch (const std::exception& error) {
        QMessageBox::warning(this, title, QString::fromUtf8(error.what()));
    }
    return false;
}

bool StudioWindow::SaveTo(const fs::path& path) {
    if (Base().empty()) {
        QMessageBox::warning(this, "Zapisywanie",
                             "Brak zasobów podstawowych " + Q(paths_.base.string()) + ".");
        return false;
    }
    studio::SaveReport report;
    const bool saved = RunWithProgress("Zapisywanie", [&](const studio::Progress& progress) {
        report = studio::SaveWork(work_, Base(), path, progress);
    });
    if (!saved) {
        return false;
    }
    file_ = path;
    dirty_ = false;
    Autosave();
    Refresh();
    QString text = "Zapisano " + Q(path.string()) + ".";
    if (!report.spoken.empty()) {
        text += QString("\nSyntezator wypowiedział nagrań: %1.").arg(report.spoken.size());
    }
    text += report.missing.empty() ? "\nSprawdzenie zasobów: niczego nie brakuje."
                                   : QString("\nSprawdzenie zasobów: brakuje %1.").arg(report.missing.size());
    status_->setText(text.section('\n', 0, 0));
    warnings_->appendPlainText(text);
    return true;
}

void StudioWindow::Save() {
    if (file_.empty()) {
        SaveAs();
    } else {
        SaveTo(file_);
    }
}

void StudioWindow::SaveAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, "Zapisz plik zasobów", "kvr_Tavelkor.dat", "Zasoby (*.dat)");
    if (!path.isEmpty()) {
        SaveTo(path.toStdString());
    }
}

bool StudioWindow::ImportFrom(const studio::ImportOptions& options) {
    studio::StudioWork imported;
    studio::ImportReport report;
    const bool done = RunWithProgress("Import listy słów", [&](const studio::Progress& progress) {
        imported = studio::ImportWordList(options, progress, report);
    });
    if (done) {
        SetWork(std::move(imported));
        file_.clear();
        Changed();
        warnings_->appendPlainText(QString("Zaimportowano wierszy: %1, pominięto (bez obrazka): %2.")
                                       .arg(report.rows - report.skipped.size())
                                       .arg(report.skipped.size()));
    }
    return done;
}

void StudioWindow::Import() {
    const QString list = QFileDialog::getOpenFileName(this, "Lista słów (CSV)", QString(), "CSV (*.csv)");
    if (list.isEmpty()) {
        return;
    }
    const QString pictures = QFileDialog::getExistingDirectory(this, "Folder z obrazkami");
    if (pictures.isEmpty()) {
        return;
    }
    const QString recordings =
        QFileDialog::getExistingDirectory(this, "Folder z nagraniami (Anuluj: bez nagrań)");
    studio::ImportOptions options;
    options.list = list.toStdString();
    options.pictures = pictures.toStdString();
    if (!recordings.isEmpty()) {
        options.recordings = fs::path(recordings.toStdString());
    }
    options.skipMissing =
        QMessageBox::question(this, "Import", "Pominąć słowa, dla których nie ma obrazka?") ==
        QMessageBox::Yes;
    ImportFrom(options);
}

void StudioWindow::Try() {
    const fs::path folder = paths_.autosave.parent_path() / "try";
    const fs::path file = file_;
    const bool dirty = dirty_;
    fs::create_directories(folder);
    const bool saved = SaveTo(folder / "container.dat");
    file_ = file;
    dirty_ = dirty;
    if (!saved) {
        return;
    }
    try {
        StartTry(paths_.programs, folder, folder / "container.dat");
    } catch (const studio::StudioError& error) {
        QMessageBox::warning(this, "Wypróbuj", Q(error.what()));
    }
}
