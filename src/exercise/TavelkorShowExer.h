#pragma once

#include "exercise/AnswerHandling.h"
#include "exercise/ExerciseBoard.h"
#include "exercise/ExerciseLayout.h"
#include "exercise/ExerciseResources.h"
#include "exercise/PatientInput.h"
#include "exercise/ProbeRules.h"
#include "exercise/SelectionGrid.h"
#include "exercise/StateRules.h"
#include "exercise/TaskScreen.h"
#include "exercise/TouchTaps.h"
#include "exercise/TrainingState.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StateEvents.h"
#include "platform/StdCtrls.h"
#include "platform/core/DateTime.h"
#include "platform/core/Timer.h"
#include "taskmodel/SngQuest.h"

#include <array>
#include <filesystem>
#include <optional>

class ControlPanel;
class InfoPanel;
class TTavelkorData;

// The full-screen window in which a training runs. It is created once with
// the module and shown modally for every training: FormShow prepares the
// training with the data module and builds the control bar, the 100 ms
// `Timer` drives the states of each task, and the window closes itself once
// the end message has been shown, when the data module hands the results to
// the host.
//
// The window holds the fields and the handlers and enters the states; the
// rules live in units of their own: TrainingTick counts a tick and says what
// ends it, StateRules what each state lasts and what follows it,
// AnswerHandling what an answer is and how it is recorded and told,
// PatientInput what a key or click stands for, TouchTaps what a finger on a
// touch screen taps, ExerciseSettings how the settings are read, ProbeRules
// how a probe (a training the data module runs as a probe) differs.
// TaskScreen shows the task state by state (over ExerciseBoard and
// ExerciseLayout), ExerciseWindowDesign creates the components and the
// control bar, ExerciseResources plays and loads from the container.
class TTavelkorShowExer : public TForm {
public:
    static constexpr int kSlots = ExerciseScreen::kSlots;

    // The window reads the settings and takes the tasks from `data`; the
    // control bar opens its own reader on containerFolder / "kvr_Tavelkor.dat".
    // Create it with MakeComponent, so that FormCreate runs.
    TTavelkorShowExer(TComponent* owner, TTavelkorData& data, const std::filesystem::path& containerFolder);
    ~TTavelkorShowExer() override;

    // The exception path of the host: a handler raised an exception out of
    // the modal loop, so the training is given up where it stood. Stops both
    // timers and the sound, drops the control bar and leaves the window ready
    // for the next training. The host gets no results for it.
    void AbandonTraining();

    // With a folder, every state entry writes what the window then shows as a
    // control dump, "NNNN-STATE.json" (running number, state number), with
    // the state's number and name leading; an empty path stops it. For the
    // host's --dump-controls and for tests.
    void SetControlDumpFolder(const std::filesystem::path& folder);

    // --- Event handlers --------------------------------------------------------
    void FormCreate(TComponent* sender);
    void FormShow(TComponent* sender);
    void FormClose(TComponent* sender, TCloseAction& action);
    void FormCloseQuery(TComponent* sender, bool& canClose);
    void FormDestroy(TComponent* sender);
    void FormResize(TComponent* sender);
    void FormKeyDownPassThrough(TComponent* sender, unsigned short& key, TShiftState shift);
    void FormKeyPressPassThrough(TComponent* sender, char& key);
    void FormKeyUp(TComponent* sender, unsigned short& key, TShiftState shift);
    void ImageClick(TComponent* sender);
    // A finger on the window: a tap on a picture answers as a click on it
    // does, when the touch screen is an answering device; a tap elsewhere
    // does what a click there does; a press held in a top corner is the
    // therapist's Pause (left) or Esc (right).
    void FormTouch(TComponent* sender, const TTouchInfo& touch);
    void BReplayClick(TComponent* sender);
    void BZamknijClick(TComponent* sender);
    void BEditInfoClick(TComponent* sender);
    void BNextQuestionClick(TComponent* sender);
    void BNextErrorClick(TComponent* sender);
    void TimerTimer(TComponent* sender);
    void TimerTicsTimer(TComponent* sender);
    void TimerTouchTimer(TComponent* sender);

    // --- Components --------------------------------------------------------------
    // The slot controls AnsImage1..6 (answer pictures), ShFrame1..6 (selection
    // cursor and result colour), ShImgFram1..6 (thin border of a shown
    // picture), LWord1..6 (captions) and LPresentation1..6 (presentation
    // lines) are reached through the slot tables below.
    TImage* TExpdImage = nullptr; // stands for an answer not given in time
    TShape* ShPresentation = nullptr;
    TLabel* LMainInfo = nullptr;
    TLabel* LResultWord = nullptr;
    TPanel* Panel1 = nullptr; // diagnostic read-outs, never shown
    TEdit* EQTime = nullptr;
    TEdit* ESTime = nullptr;
    TEdit* EGeneralTimer = nullptr;
    TEdit* EState = nullptr;
    TButton* BReplay = nullptr; // enabled: a replay is allowed now
    TButton* BZamknij = nullptr;
    TButton* BEditInfo = nullptr;
    TButton* BNextQuestion = nullptr;
    TButton* BNextError = nullptr;
    TTimer* Timer = nullptr;
    TTimer* TimerTics = nullptr;
    TTimer* TimerTouch = nullptr; // watches a press held in a corner of the screen

    // --- Fields --------------------------------------------------------------------
    SngQuest currentTask;
    ControlPanel* controlBar = nullptr;
    InfoPanel* summaryPanel = nullptr;
    TrainingState state = TrainingState::stNone;
    TrainingState savedState = TrainingState::stNone;
    float stateTime = 0.0F; // seconds left in the state
    int tempo = 1;
    TDateTime startTime;
    int pictureCount = 0;
    std::array<TImage*, kSlots> pictureSlots{};
    std::array<TShape*, kSlots> frameSlots{};
    std::array<TShape*, kSlots> borderSlots{};
    std::array<TLabel*, kSlots> captionSlots{};
    std::array<TLabel*, kSlots> presentationLines{};
    TComponent* clickedControl = nullptr;
    std::array<AnsiString, kSlots> loadedPictureNames;
    std::array<bool, kSlots> slotShown{};
    AnsiString questionRecording;
    AnsiString secondRecording;
    AnsiString presentationText;
    int captionFontSize = 0;
    bool arrowLatch = false;
    bool timeoutClick = false;
    bool blinkOn = false;
    std::optional<float> trainingTimeLeft; // seconds, carried from task to task

private:
    void BindPictureClicks(bool bound);
    void ComputeDurations();

    // --- Layout ----------------------------------------------------------------------
    // The slots the window clears and shows: up to the number of elements,
    // or the pictures in use if they are more.
    int ElementSlots() const;
    LayoutInput CurrentLayoutInput() const;
    void LayOut();
    int BarTop() const;

    // --- States (entering each) -------------------------------------------------
    void EnterInstruction();
    void EnterNextTask();
    void EnterPictures();
    void EnterPresentation();
    void EnterRecording();
    void EnterAnswer();
    void EnterAnswered();
    void EnterTimeExpired();
    void EnterWrong();
    void EnterResult();
    void EnterPause();
    void Resume();
    // The end message, after which the window closes.
    void ShowEndMessage(const AnsiString& text);
    void EndOfTrainingTime();
    // On to what follows a state whose time is up, or a pause.
    void Go(StateStep step);
    // The state time of the state entered.
    void Lasts(TrainingState entered, const DurationFacts& facts = {});
    // The status refresh that ends every state entry.
    void EntryDone();

    // --- A task on the screen -------------------------------------------------------
    // False when the data module has no further task (the end message shows).
    bool LoadNextTask();
    // Row or grid, and the slots in use, for a board of `pictures`.
    void ArrangeBoard(int pictures);
    void ShowTask();
    void ShowLevelMessage();
    void ClearScreen();
    Feedback GiveFeedback(AnswerOutcome outcome);
    // The frames of the answer in the task copy (ExerciseBoard::ShowResultFrames).
    void ShowResultFrames(bool withCorrect, bool everyShownPicture);
    // Ends the blinking of the correct picture's frame and hides the frames.
    void StopBlinking();

    // --- Answers ----------------------------------------------------------------
    // A click, a tap or a key's answer on `sender` (a picture, the window),
    // given with `device`.
    void PointedAt(TComponent* sender, ANSWER_DEVICE device);
    void AnswerClick(TComponent* sender, ANSWER_DEVICE device);
    AnswerInput AnswerInputOf(const TComponent* sender) const;
    void ClickCorrectPicture();
    void TimeOut();
    void TimeExpiredDone();
    void SkipTask();
    void AbortTraining();
    void AnswerWithSlot(int slot);
    void ReplayOff();
    void AutomaticReplayCheck();
    void AskForTempo();
    SelectionGrid Selection() const;
    void MoveSelection(SelectionGrid::Arrow arrow);
    void SelectSlot(int slot);

    // --- Touch ------------------------------------------------------------------
    TouchTarget TouchTargetAt(int x, int y) const;
    // The tap a lifted finger gave on the target `id` at (x, y), where it went down.
    void Tapped(int id, int x, int y);

    // --- Key commands ----------------------------------------------------------------
    InputSituation Situation() const;
    void KeyDownCommand(unsigned short key);
    void KeyPressCommand(char key);
    void RunCommand(const InputCommand& command);

    // --- Sound and status --------------------------------------------------------
    void RefreshStatus();
    void RefreshInfoRows();
    void StopTimers();
    void RestoreScreenCursor();
    void WriteStateDump(const kvr::StateEntry& entry);

    TTavelkorData& data_;
    std::filesystem::path containerPath_;
    ExerciseScreen screen_;
    std::optional<ExerciseLayout> layout_; // made once the controls exist
    std::optional<ExerciseBoard> board_;   // likewise
    std::optional<TaskScreen> taskScreen_; // likewise
    // The board on the screen lies in the row of three: the level's layout,
    // unless the board has more pictures than the row holds.
    bool boardInRow_ = false;
    bool overfullBoardTold_ = false; // in the log, once a training
    StateRules states_;              // the states' durations follow the tempo
    ProbeRules probeRules_;          // of the training in progress
    AnswerHandling answers_;
    TouchTaps taps_;
    int touchX_ = 0; // where the finger went down
    int touchY_ = 0;
    // The answered task is presented again (a replay of its result after a
    // wrong answer): its board stays as the patient answered on it.
    bool askedAgain_ = false;
    ExerciseResources resources_;
    std::filesystem::path dumpFolder_;
    int dumpCount_ = 0;
    TCursor screenCursorBefore_ = crDefault;
    bool hidingCursor_ = false;
};
