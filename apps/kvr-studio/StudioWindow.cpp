#include "StudioWindow.h"

#include "FileDialogs.h"
#include "ImportDialog.h"
#include "ImportSummary.h"
#include "ItemDialog.h"
#include "StudioMessages.h"
#include "TryPlan.h"
#include "TryRun.h"

#include "studio/BaseEntries.h"
#include "studio/BoardNotes.h"
#include "studio/ContentTextWriter.h"
#include "studio/MediaCarry.h"
#include "studio/RecordingVoice.h"
#include "studio/StudioError.h"
#include "studio/WorkContent.h"
#include "studio/WorkOpener.h"

#include "platform/Sound.h"
#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"
#include "programs/BoardWarnings.h"
#include "programwindows/QtPolish.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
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
constexpr int kVoicesColumn = 5;
const QColor kLacksOwnVoice(255, 226, 184);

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

// A name the module looks for, as the therapist knows it.
QString MissingName(const std::string& name) {
    const QString text = Q(name);
    if (text.startsWith("fot\\") && text.endsWith(".jpg")) {
        return "obrazek „" + text.mid(4, text.size() - 8).replace('_', ' ') + "” (" + text + ")";
    }
    if (text.startsWith("wav\\pytania\\")) {
        return "nagranie pytania (" + text + ")";
    }
    return text;
}

} // namespace

StudioWindow::Paths StudioWindow::DefaultPaths() {
    const fs::path programs = QCoreApplication::applicationDirPath().toStdString();
    const fs::path data = kvr::AppDataFolder().value_or(programs) / "Dravo" / "Kelvorium" / "kvr-studio";
    return {kvr::BesideOrInstalled(programs, kvr::InstalledPart::Data, "kvr_Tavelkor.dat"), data, programs};
}

StudioWindow::StudioWindow(Paths paths, QWidget* parent)
    : QMainWindow(parent), paths_(std::move(paths)), autosave_(paths_.data / "autosave") {
    UsePolishQtDialogs();
    setWindowTitle("Kelvorium – własne materiały (Tavelkor)");
    items_ = new QTableWidget(0, 7, this);
    items_->setHorizontalHeaderLabels(
        {"Zestaw", "Poziom", "Rodzaj", "Słowa", "Obrazek", "Nagrania", "Uwagi"});
    items_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    items_->setColumnWidth(kVoicesColumn, 280);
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
    summary_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(summary_);
    BuildActions();
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(kAutosaveMs);
    connect(autosaveTimer_, &QTimer::timeout, this, &StudioWindow::Autosave);
    resize(1100, 700);
    if (std::optional<studio::ArchivedWork> copy = autosave_.TakeNewest()) {
        work_ = std::move(copy->work);
        file_ = copy->file;
        dirty_ = copy->unsaved;
        status_->setText("Przywrócono ostatnią pracę z kopii.");
    }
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
    dirty_ = true;
    Refresh();
}

void StudioWindow::NewWork() {
    SetWork({});
    file_.clear();
    autosave_.TakeFor({});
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
        if (std::optional<studio::ArchivedWork> copy = autosave_.TakeFor(path)) {
            work_ = std::move(copy->work);
            dirty_ = true;
            status_->setText("Przywrócono z kopii zmiany tego pliku, których nie zapisano.");
        }
        Refresh();
    } catch (const studio::StudioError& error) {
        Tell(this, "Otwieranie", Q(error.what()));
    }
}

void StudioWindow::Open() {
    const QString path = ChooseContainerToOpen(this);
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

// The recordings column: how many are the therapist's own, which the
// synthesiser says, marked where her voice is missing; the titles of the
// items that lack it.
QStringList StudioWindow::FillVoices(const std::vector<studio::ItemNeeds>& needs) {
    const std::set<AnsiString> base = BaseNames();
    QStringList lacking;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        int own = 0;
        int fromBase = 0;
        QStringList synthesised;
        for (const studio::ItemNeeds::Recording& recording : needs[i].recordings) {
            if (recording.spoken.empty()) {
                continue; // a pause says nothing
            }
            const studio::Voice voice = studio::VoiceOf(work_, recording, base);
            own += voice == studio::Voice::Own ? 1 : 0;
            fromBase += voice == studio::Voice::Base ? 1 : 0;
            if (studio::LacksOwnVoice(voice)) {
                synthesised << recording.role;
            }
        }
        QString text = QString("własne: %1").arg(own);
        if (!synthesised.isEmpty()) {
            text += "; syntezator: " + synthesised.join(", ");
        }
        if (fromBase > 0) {
            text += QString("; podstawowe: %1").arg(fromBase);
        }
        auto* cell = new QTableWidgetItem(text);
        if (!synthesised.isEmpty()) {
            cell->setBackground(kLacksOwnVoice);
            lacking << Q(studio::ItemTitle(work_.items[i]));
        }
        items_->setItem(static_cast<int>(i), kVoicesColumn, cell);
    }
    return lacking;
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
        std::vector<studio::ItemNeeds> needs;
        for (std::size_t i = 0; i < work_.items.size(); ++i) {
            needs.push_back(content.NeedsOf(i));
            QStringList missing;
            for (const studio::ItemNeeds::Picture& picture : needs.back().pictures) {
                if (work_.Picture(picture.name) == nullptr && !base.contains(picture.file.LowerCase())) {
                    missing << "brak obrazka " + Q(picture.name);
                }
            }
            items_->setItem(static_cast<int>(i), 6, new QTableWidgetItem(missing.join("; ")));
        }
        if (const QStringList lacking = FillVoices(needs); !lacking.isEmpty()) {
            notes << QString("Bez własnego nagrania (%1; zaznaczone w kolumnie „Nagrania”, powie je "
                             "syntezator): %2")
                         .arg(lacking.size())
                         .arg(lacking.join(", "));
        }
        for (const BoardShortfall& shortfall : BoardShortfalls(content.Tables(), kBoardOfSix)) {
            notes << Q(studio::ShortfallText(shortfall));
        }
        for (const std::string& set : SetsNoTrainingShows(content.Tables())) {
            notes << Q(set) + ".";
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
    summary_->setText(QString("Pozycji: %1%2")
                          .arg(work_.items.size())
                          .arg(file_.empty() ? "" : "  •  " + Q(file_.string())));
}

void StudioWindow::Changed() {
    dirty_ = true;
    status_->clear();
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
        autosave_.Write({work_, file_, dirty_});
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
    const studio::StudioItem before = work_.items[static_cast<std::size_t>(row)];
    ItemDialog dialog(work_, before, BaseNames(), this);
    if (dialog.exec() == QDialog::Accepted) {
        // A renamed item keeps its picture and recordings under its new name.
        studio::CarryMedia(work_, before, dialog.Item());
        work_.items[static_cast<std::size_t>(row)] = dialog.Item();
        studio::DropUnusedMedia(work_, before);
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
    if (row < 0 || row >= static_cast<int>(work_.items.size())) {
        return;
    }
    const studio::StudioItem& item = work_.items[static_cast<std::size_t>(row)];
    if (AskYesNo(this, "Usuwanie", "Usunąć pozycję „" + Q(studio::ItemTitle(item)) + "”?")) {
        work_.items.erase(work_.items.begin() + row);
        Changed();
    }
}

bool StudioWindow::RunWithProgress(const QString& title,
                                   const std::function<void(const studio::Progress&)>& work) {
    QProgressDialog progress(title, "Anuluj", 0, 100, this);
    progress.setObjectName("Postep");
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
        Tell(this, title, QString::fromUtf8(error.what()));
    }
    return false;
}

bool StudioWindow::ConfirmMissing(const std::vector<std::string>& missing, bool replacesComplete,
                                  const fs::path& path) {
    QString text = "W zapisanym pliku zabraknie:\n";
    for (const std::string& name : missing) {
        text += "• " + MissingName(name) + "\n";
    }
    if (replacesComplete) {
        text += "\nPlik " + Q(path.string()) + ", który ten zapis zastąpi, ma wszystko.\n";
    }
    return AskYesNo(this, "Zapisywanie", text + "\nZapisać mimo to?");
}

std::optional<studio::SaveReport> StudioWindow::WriteWork(const fs::path& path) {
    if (Base().empty()) {
        Tell(this, "Zapisywanie", "Brak zasobów podstawowych " + Q(paths_.base.string()) + ".");
        return std::nullopt;
    }
    studio::SaveReport report;
    const studio::ConfirmMissing confirm = [this, &path](const std::vector<std::string>& missing,
                                                         bool replacesComplete) {
        return ConfirmMissing(missing, replacesComplete, path);
    };
    const bool saved = RunWithProgress("Zapisywanie", [&](const studio::Progress& progress) {
        report = studio::SaveWork(work_, Base(), path, progress, confirm);
    });
    if (!saved) {
        return std::nullopt;
    }
    return report;
}

bool StudioWindow::SaveTo(const fs::path& path) {
    const std::optional<studio::SaveReport> report = WriteWork(path);
    if (!report) {
        return false;
    }
    if (path != file_) {
        autosave_.MoveTo(path);
    }
    file_ = path;
    dirty_ = false;
    Autosave();
    status_->setText("Zapisano " + Q(path.string()) + ".");
    Refresh();
    warnings_->appendPlainText("Zapisano " + Q(path.string()) + ".\n" + SaveLines(*report).trimmed());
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
    const QString path = ChooseContainerToSave(this, file_.empty() ? "kvr_Tavelkor.dat" : Q(file_.string()));
    if (!path.isEmpty()) {
        SaveTo(path.toStdString());
    }
}

bool StudioWindow::ImportFrom(const studio::ImportOptions& options) {
    studio::StudioWork imported;
    studio::ImportReport report;
    const bool done = RunWithProgress("Import listy słów", [&](const studio::Progress& progress) {
        try {
            imported = studio::ImportWordList(options, progress, report);
        } catch (const studio::ImportError& error) {
            throw studio::StudioError(studio::RefusalText(options, error, report) +
                                      ". Otwarta praca się nie zmieniła.");
        }
    });
    if (done) {
        SetWork(std::move(imported));
        file_.clear();
        autosave_.TakeFor({});
        Changed();
        warnings_->appendPlainText(ImportLines(report, work_.items.size()).trimmed());
    }
    return done;
}

void StudioWindow::Import() {
    ImportDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        ImportFrom(dialog.Options());
    }
}

bool StudioWindow::Try() {
    TryPlan plan;
    try {
        plan = PlanTry(studio::WorkContent(work_.items).Tables());
    } catch (const studio::StudioError& error) {
        Tell(this, "Wypróbuj", "Tej pracy nie można jeszcze zapisać: " + Q(error.what()));
        return false;
    }
    QString lacks;
    for (const std::string& lack : plan.lacks) {
        lacks += "• " + Q(lack) + ".\n";
    }
    if (!plan.choice) {
        Tell(this, "Wypróbuj",
             "Próba nie pokazałaby żadnego zadania:\n" + lacks +
                 "\nDodaj pozycje z innymi obrazkami na poziomie 1 albo zdania prawda czy fałsz.");
        return false;
    }
    if (!plan.basicSet && !AskYesNo(this, "Wypróbuj",
                                    "Trening zaczyna się od zestawu podstawowego, ale:\n" + lacks +
                                        "\nWypróbować zamiast tego: " + Q(plan.choice->what) + "?")) {
        return false;
    }
    const fs::path container = TryFolderPath() / "container.dat";
    std::error_code ec;
    fs::create_directories(TryFolderPath(), ec);
    if (!WriteWork(container)) {
        return false;
    }
    try {
        StartTry(paths_.programs, TryFolderPath(), container, plan.choice->settings);
        status_->setText("Próba: " + Q(plan.choice->what) + ".");
        return true;
    } catch (const studio::StudioError& error) {
        Tell(this, "Wypróbuj", Q(error.what()));
    }
    return false;
}
