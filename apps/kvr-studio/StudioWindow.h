#pragma once

#include "studio/StudioWork.h"
#include "studio/WordListImport.h"
#include "studio/WorkAutosave.h"
#include "studio/WorkContent.h"
#include "studio/WorkSaver.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTimer;

// The content editor's window: the open work's items as the module will use
// them (set, category, level, kind, words, picture, recordings and whose
// voice they are, warnings), adding and editing them, Save, Try and Import.
class StudioWindow : public QMainWindow {
public:
    struct Paths {
        std::filesystem::path base;     // the container the rest of a training comes from
        std::filesystem::path data;     // the studio's data folder: the copies of the works, the try
        std::filesystem::path programs; // the folder of kvr-host and the module, for Try
    };
    // The demo container beside the program, else the installed one; the
    // data below the program's data folder, as kvr-host's ($APPDATA, else
    // $XDG_DATA_HOME, else ~/.local/share).
    static Paths DefaultPaths();

    // Comes back with the newest copy of a work that no other studio keeps.
    explicit StudioWindow(Paths paths, QWidget* parent = nullptr);

    // Opens the container, or the copy of it with the changes not yet saved
    // when it is newer than the container.
    void OpenFile(const std::filesystem::path& path);
    void NewWork();
    // False when the work was not saved (the message says why).
    bool SaveTo(const std::filesystem::path& path);
    // Imports a word list into a new work, with a progress bar that cancels;
    // false when it was refused or cancelled (the open work stays).
    bool ImportFrom(const studio::ImportOptions& options);
    // Saves the work for a try and starts kvr-host on it, after saying what
    // the work lacks for the try's board; false when no try was started.
    bool Try();
    const studio::StudioWork& Work() const { return work_; }
    const std::filesystem::path& File() const { return file_; }
    // Puts the work in place of the open one, as changes not yet saved.
    void SetWork(studio::StudioWork work);
    QTableWidget* Items() const { return items_; }
    QPlainTextEdit* Warnings() const { return warnings_; }
    // What was done last (or why not), in the status line.
    QLabel* Status() const { return status_; }
    // Plays what the selected item says: its own recording, else the base's.
    void PlaySelected();
    // Edits the selected item (as a double click does).
    void EditItem();
    // Writes the copy of the work now (also every few seconds while the work changed).
    void Autosave();
    const std::filesystem::path& AutosavePath() const { return autosave_.Path(); }
    // In the status line: why the copy of the work was not written, and what to do.
    void ShowAutosaveFailure(QString reason);
    // Where Try saves and runs.
    std::filesystem::path TryFolderPath() const { return paths_.data / "try"; }

private:
    void BuildActions();
    void Refresh();
    void FillRow(int row, const studio::StudioItem& item);
    QStringList FillVoices(const std::vector<studio::ItemNeeds>& needs);
    void AddItem();
    void RemoveItem();
    void Save();
    void SaveAs();
    void Open();
    void Import();
    void Changed();
    const std::vector<ContainerWriter::Entry>& Base();
    std::set<AnsiString> BaseNames();
    void closeEvent(QCloseEvent* event) override;
    bool RunWithProgress(const QString& title, const std::function<void(const studio::Progress&)>& work);
    // The container of the work written to `path`, asking first when it
    // would lack something; nothing when it was not written.
    std::optional<studio::SaveReport> WriteWork(const std::filesystem::path& path);
    bool ConfirmMissing(const std::vector<std::string>& missing, bool replacesComplete,
                        const std::filesystem::path& path);

    Paths paths_;
    studio::StudioWork work_;
    std::vector<std::string> notEditable_;
    std::filesystem::path file_;
    bool dirty_ = false;
    studio::WorkAutosave autosave_;
    QTableWidget* items_ = nullptr;
    QPlainTextEdit* warnings_ = nullptr;
    QLabel* status_ = nullptr;  // what was done last, or why not
    QLabel* summary_ = nullptr; // the number of items and the file
    QTimer* autosaveTimer_ = nullptr;
    std::vector<ContainerWriter::Entry> base_;
    bool baseRead_ = false;
};
