#pragma once

#include "studio/StudioWork.h"
#include "studio/WordListImport.h"
#include "studio/WorkSaver.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <set>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTimer;

// The content editor's window: the open work's items as the module will use
// them (set, category, level, kind, words, picture, recordings, warnings),
// adding and editing them, Save, Try and Import.
class StudioWindow : public QMainWindow {
public:
    struct Paths {
        std::filesystem::path base;     // the container the rest of a training comes from
        std::filesystem::path autosave; // the copy of the open work
        std::filesystem::path programs; // the folder of kvr-host and the module, for Try
    };
    // The demo container beside the program, else the installed one; the
    // autosave below the user's data folder.
    static Paths DefaultPaths();

    explicit StudioWindow(Paths paths, QWidget* parent = nullptr);

    void OpenFile(const std::filesystem::path& path);
    void NewWork();
    // False when the work cannot be saved (the message says why).
    bool SaveTo(const std::filesystem::path& path);
    // Imports a word list into a new work, with a progress bar that cancels;
    // false when it was refused or cancelled (the open work stays).
    bool ImportFrom(const studio::ImportOptions& options);
    const studio::StudioWork& Work() const { return work_; }
    void SetWork(studio::StudioWork work);
    QTableWidget* Items() const { return items_; }
    QPlainTextEdit* Warnings() const { return warnings_; }
    // Plays what the selected item says: its own recording, else the base's.
    void PlaySelected();
    // Writes the autosave now (also every few seconds while the work changed).
    void Autosave();
    // In the status line: why the copy of the work was not written, and what to do.
    void ShowAutosaveFailure(QString reason);

private:
    void BuildActions();
    void Refresh();
    void FillRow(int row, const studio::StudioItem& item);
    void AddItem();
    void EditItem();
    void RemoveItem();
    void Save();
    void SaveAs();
    void Open();
    void Try();
    void Import();
    void Changed();
    const std::vector<ContainerWriter::Entry>& Base();
    std::set<AnsiString> BaseNames();
    void closeEvent(QCloseEvent* event) override;
    bool RunWithProgress(const QString& title, const std::function<void(const studio::Progress&)>& work);
    void OfferAutosave();

    Paths paths_;
    studio::StudioWork work_;
    std::vector<std::string> notEditable_;
    std::filesystem::path file_;
    bool dirty_ = false;
    QTableWidget* items_ = nullptr;
    QPlainTextEdit* warnings_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* autosaveTimer_ = nullptr;
    std::vector<ContainerWriter::Entry> base_;
    bool baseRead_ = false;
};
