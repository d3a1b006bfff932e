#pragma once

#include "HostOptions.h"
#include "PatientActions.h"
#include "TherapistMessages.h"

#include <QRect>

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class AnswersView;
class EvidenceView;
class HistoryView;
class HostSession;
class ModulePanelFrame;
class PatientChooser;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

// Where the therapist's window goes on a screen of `available` room: at its
// own size in the middle of it, wholly on it, or maximised on a screen too
// small for that with its frame and a task bar (1024 × 768, 1366 × 768).
// `panelsUnknown`: the desktop does not say what its panels take (Wayland's
// available room is the whole output), so room is left for one.
struct WindowPlacement {
    bool maximised = false;
    QRect geometry; // of the window's client area when it is not maximised
};
WindowPlacement PlaceOnScreen(QRect available, bool panelsUnknown = false);

// The therapist's window, of the host's own widgets: the patient chooser
// with what can be done to a patient (rename, archive, note), the module's
// settings panel (the only part that is the module's), the start of a
// training, the last training's results in plain words, the patient's
// history as a table and a plot, and his answers over a period with the
// report on it; with a module that keeps item sets, also his trained and
// control items, the probe beside the training, the therapy's end and the
// effect of the therapy (EvidenceView). It grows and shrinks with its screen; where
// the panel does not fit, it scrolls. While it lives, the session's messages
// are its own Unicode boxes.
class HostWindow : public QWidget {
public:
    explicit HostWindow(HostSession& session);
    ~HostWindow() override;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Makes `name` (UTF-8) the patient, created when new (--patient and
    // "Nowy pacjent…" do that; the chooser only picks who is there).
    void ShowPatient(const std::string& name);
    // A new patient of the name the therapist typed; a name already there
    // chooses that patient. Nothing for a name of only spaces.
    void AddPatient(const QString& typed);
    // Asks for a new patient's name and adds him.
    void AskNewPatient();
    // Runs one training and shows its results. When another program saved
    // the patient's settings since they were shown, asks first which to use.
    void StartTraining();
    // Runs the patient's next probe (HostSession::RunProbe) and shows it.
    void StartProbe();
    // Shows the session's patients, the current one's history and last results.
    void Refresh();
    // Shows the window as PlaceOnScreen says for its screen.
    void ShowOnScreen();
    // What another program did meanwhile: a training it kept for the patient
    // on screen shows in his history; damage the database's check found
    // since the start is told. A timer looks every few seconds.
    void LookElsewhere();
    QTimer* ElsewhereTimer() const { return elsewhere_; }

    // Called when the therapist has closed the window (its settings kept).
    std::function<void()> onClosed;

    PatientChooser* Chooser() const { return chooser_; }
    ModulePanelFrame* PanelArea() const { return panelArea_; }
    QPushButton* TrainingButton() const { return training_; }
    QPushButton* ProbeButton() const { return probe_; }
    // The item sets and probes of the patient, and the maintenance probe due.
    QLabel* ProbeStatus() const { return probeStatus_; }
    QLabel* Reminder() const { return reminder_; }
    QLabel* Results() const { return results_; }
    HistoryView* History() const { return history_; }
    AnswersView* Answers() const { return answers_; }
    EvidenceView* Evidence() const { return evidence_; }
    // The history's and the answers' tabs.
    QTabWidget* PatientTabs() const { return patientTabs_; }
    QPushButton* RenameButton() const { return rename_; }
    QPushButton* ArchiveButton() const { return archive_; }
    QPushButton* NoteButton() const { return note_; }
    QPushButton* ItemSetsButton() const { return sets_; }
    QPushButton* EndTherapyButton() const { return endTherapy_; }
    QGroupBox* NoteBox() const { return noteBox_; }
    QPlainTextEdit* NoteText() const { return noteText_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakeTrainingColumn();
    QWidget* MakeNoteBox();
    void MakePatientButtons();
    // An action on the patient, then the window as it leaves him.
    void Act(void (PatientActions::*action)());
    void FillChooser();
    void ShowPatientActions();
    void ShowHistory();
    void ShowProbeStatus();
    // False when the therapist chose not to train now: the baseline is
    // short and this would be the first training with the trained set.
    bool BaselineLongEnough();
    // Runs a training or a probe and shows what came of it.
    void Run(bool probe);
    // False when the therapist cancelled; otherwise the settings he chose are in the panel.
    bool ChooseNewerSettings();
    // Shows a message of the session; one told while a training runs waits
    // for its end, so that no box hides behind the patient's full screen.
    void Told(const std::string& message, Tone tone);
    void ShowToldInTraining();

    HostSession& session_;
    PatientChooser* chooser_ = nullptr;
    ModulePanelFrame* panelArea_ = nullptr; // gives the panel back when the window's widgets go
    QPushButton* training_ = nullptr;
    QPushButton* probe_ = nullptr;
    QLabel* probeStatus_ = nullptr;
    QLabel* reminder_ = nullptr;
    QLabel* results_ = nullptr;
    HistoryView* history_ = nullptr;
    AnswersView* answers_ = nullptr;
    EvidenceView* evidence_ = nullptr;
    QTabWidget* patientTabs_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* archive_ = nullptr;
    QPushButton* note_ = nullptr;
    QPushButton* sets_ = nullptr;
    QPushButton* endTherapy_ = nullptr;
    QGroupBox* noteBox_ = nullptr;
    QPlainTextEdit* noteText_ = nullptr;
    PatientActions actions_;
    std::function<void(const std::string&)> sessionTold_; // the session's messages before the window
    bool trainingRuns_ = false;
    std::vector<std::pair<std::string, Tone>> toldInTraining_;
    QTimer* elsewhere_ = nullptr;
    std::pair<long long, long long> shownTrainings_; // PatientStore::TrainingsMark of the history shown
    std::function<void(const std::string&)> sessionWarned_;
};

// Shows the therapist's window and runs until it is closed; the exit status.
int RunHostWindow(HostSession& session, const HostOptions& options);

// Writes a picture of the therapist's window as it shows the session's
// current patient; false when it could not be written.
bool GrabHostWindow(HostSession& session, const std::filesystem::path& file);
