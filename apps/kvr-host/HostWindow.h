#pragma once

#include "HostOptions.h"

#include "platform/Forms.h"

#include <filesystem>

class HostSession;
class HistoryView;
class TButton;
class TComboBox;
class TLabel;
class TPanel;
class TWinControl;

// The therapist's window: the patient chooser, the module's settings panel,
// the start of a training, the last training's results in plain words and
// the patient's history as a table and a plot.
class THostWindow : public TForm {
public:
    THostWindow(TComponent* owner, HostSession& session);
    ~THostWindow() override;

    // Makes `name` the patient (created when new) and shows his history.
    void ChoosePatient(const std::string& name);
    // Shows the session's patients, the current one's history and last results.
    void Refresh();
    // Asks for a new patient's name and chooses him.
    void AskNewPatient();
    // Runs one training and shows its results.
    void StartTraining();

    TComboBox* CBPacjent = nullptr;
    TButton* BNowyPacjent = nullptr;
    TButton* BTrening = nullptr;
    TLabel* LWynik = nullptr;
    TPanel* PHistoria = nullptr;

private:
    void FillPatients();
    void ShowHistory();

    HostSession& session_;
    HistoryView* history_ = nullptr;
    TWinControl* panelHome_ = nullptr; // the settings panel's own parent
};

// Shows the therapist's window and runs until it is closed; the exit status.
int RunHostWindow(HostSession& session, const HostOptions& options);

// Writes a picture of the therapist's window as it shows the session's
// current patient; false when it could not be written.
bool GrabHostWindow(HostSession& session, const std::filesystem::path& file);
