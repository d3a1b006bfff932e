#include "exercise/TavelkorShowExer.h"

#include "controlbar/ControlPanel.h"
#include "controlbar/InfoPanel.h"
#include "controlbar/TempoDialog.h"
#include "exercise/ExerciseSettings.h"
#include "exercise/ExerciseTexts.h"
#include "exercise/ExerciseWindowDesign.h"
#include "exercise/TaskScreen.h"
#include "exercise/TrainingTick.h"
#include "log/Log.h"
#include "platform/Sound.h"
#include "platform/StateEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "platform/core/Formatting.h"
#include "platform/core/SysUtils.h"
#include "training/TavelkorData.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fs = std::filesystem;
using enum TrainingState;

namespace {

constexpr int kErrorModeDetection = 1; // "detekcja"

constexpr int kFeedbackBlank = 5; // the control bar's feedback word: none

// The carried training time is kept to a tenth of a second, as the read-out
// shows it.
float ToTenths(float seconds) {
    return static_cast<float>(std::round(static_cast<double>(seconds) * 10.0) / 10.0);
}

} // namespace

// --- Creation ----------------------------------------------------------------------

TTavelkorShowExer::TTavelkorShowExer(TComponent* owner, TTavelkorData& data, const fs::path& containerFolder)
    : TForm(owner), data_(data), containerPath_(containerFolder / kTavelkorContainerName),
      answers_(data, currentTask, timeoutClick), taps_(Screen->PixelsPerInch()), resources_(data.container) {
    screen_ = ExerciseWindowDesign::Create(*this);
    layout_.emplace(screen_);
    board_.emplace(
        screen_, loadedPictureNames, slotShown,
        [this](const AnsiString& file, TImage* picture) { resources_.LoadPicture(file, picture); },
        [this](const AnsiString& file) { resources_.PictureUnusable(file); });
    taskScreen_.emplace(screen_, *layout_, *board_, [this](const AnsiString& name, bool synchronous) {
        resources_.Play(name, synchronous);
    });
}

// The window's destroy handler runs from its own destructor, so that it runs
// however the window goes (deleted directly, or through DestroyComponent, whose
// OnDestroy the window leaves unset).
TTavelkorShowExer::~TTavelkorShowExer() {
    FormDestroy(this);
    RestoreScreenCursor();
}

void TTavelkorShowExer::FormCreate(TComponent* /*sender*/) {
    currentTask.levelRecord = nullptr;
    currentTask.reactionTime = 0.0F;
    currentTask.repeatPending = 1;
}

void TTavelkorShowExer::FormDestroy(TComponent* /*sender*/) {}

// --- Training start and end ------------------------------------------------------------

void TTavelkorShowExer::FormShow(TComponent* /*sender*/) {
    currentTask.levelRecord = nullptr;
    SetWindowState(wsMaximized);
    Panel1->Hide();
    state = stNone;
    tempo = 1;
    currentTask.askedMarks.clear();
    data_.ClearLevelRecords();
    probeRules_ = ProbeRules(data_.ProbeSession() != 0);
    data_.StartLevel();
    boardInRow_ = ExerciseSettings::ThreePictures(data_.Settings());
    pictureCount = boardInRow_ ? 3 : ExerciseSettings::ElementCount(data_.Settings());
    LayOut();
    startTime = Now();
    ExerciseWindowDesign::BuildControlBar(*this, containerPath_, data_);
    if (data_.Settings().touchScreen) {
        screenCursorBefore_ = Screen->Cursor();
        hidingCursor_ = true;
        Screen->SetCursor(crNone);
    }
    tempo = std::clamp(data_.Settings().tempo, 1, 3);
    ComputeDurations();
    BindPictureClicks(data_.Settings().mouseOn);
    trainingTimeLeft.reset();
    resources_.NewTraining();
    overfullBoardTold_ = false;
    EnterInstruction();
}

// A caption belongs to its picture: in true/false tasks it lies over the
// picture's bottom, where a tap on it is a tap on the picture.
void TTavelkorShowExer::BindPictureClicks(bool bound) {
    for (std::size_t i = 0; i < kSlots; ++i) {
        TImage* picture = pictureSlots[i];
        picture->OnClick = bound ? TNotifyEvent([this](TComponent* sender) { ImageClick(sender); }) : nullptr;
        captionSlots[i]->OnClick =
            bound ? TNotifyEvent([this, picture](TComponent*) { ImageClick(picture); }) : nullptr;
    }
}

void TTavelkorShowExer::ComputeDurations() {
    states_.SetTempo(tempo);
}

void TTavelkorShowExer::FormCloseQuery(TComponent* /*sender*/, bool& canClose) {
    canClose = state == stEnd;
}

void TTavelkorShowExer::FormClose(TComponent* /*sender*/, TCloseAction& /*action*/) {
    StopTimers();
    data_.FinishTraining();
    delete controlBar;
    controlBar = nullptr;
    RestoreScreenCursor();
}

void TTavelkorShowExer::AbandonTraining() {
    StopTimers();
    PlaySound(nullptr, 0, SND_SYNC);
    delete controlBar;
    controlBar = nullptr;
    summaryPanel->Hide();
    RestoreScreenCursor();
    state = stNone;
    if (Visible()) {
        Hide();
    }
}

void TTavelkorShowExer::StopTimers() {
    Timer->SetEnabled(false);
    TimerTics->SetEnabled(false);
    TimerTouch->SetEnabled(false);
    taps_.Cancel();
}

// The screen's cursor comes back after a training on a touch screen.
void TTavelkorShowExer::RestoreScreenCursor() {
    if (hidingCursor_) {
        hidingCursor_ = false;
        Screen->SetCursor(screenCursorBefore_);
    }
}

void TTavelkorShowExer::BZamknijClick(TComponent* /*sender*/) {
    if (state == stEnd) {
        Close();
    } else {
        ShowEndMessage("KONIEC TRENINGU");
    }
}

void TTavelkorShowExer::BEditInfoClick(TComponent* /*sender*/) {}

void TTavelkorShowExer::BNextQuestionClick(TComponent* sender) {
    char key = '+';
    FormKeyPressPassThrough(sender, key);
}

void TTavelkorShowExer::BNextErrorClick(TComponent* sender) {
    char key = '+';
    FormKeyPressPassThrough(sender, key);
}

// --- Layout ------------------------------------------------------------------------

int TTavelkorShowExer::ElementSlots() const {
    return std::clamp(std::max(ExerciseSettings::ElementCount(data_.Settings()), pictureCount), 0, kSlots);
}

LayoutInput TTavelkorShowExer::CurrentLayoutInput() const {
    const TavelkorSettings& settings = data_.Settings();
    LayoutInput input;
    input.setType = settings.setCode;
    input.level = settings.startLevel;
    input.elementCount = settings.elementCount;
    input.pictureCount = pictureCount;
    input.threePictures = boardInRow_;
    input.captions = settings.showCaptions;
    input.presentationText = settings.showPresentationText;
    input.taskKind = currentTask.kind;
    input.text = presentationText;
    return input;
}

void TTavelkorShowExer::FormResize(TComponent* /*sender*/) {
    LayOut();
    if (StateRules::ShowsTask(state)) {
        ShowTask();
    }
}

void TTavelkorShowExer::LayOut() {
    layout_->Resize(CurrentLayoutInput());
    captionFontSize = layout_->CaptionFontSize();
}

int TTavelkorShowExer::BarTop() const {
    return controlBar != nullptr ? controlBar->Top() : ClientHeight() - ClientHeight() / 8;
}

// --- The tick ------------------------------------------------------------------------

void TTavelkorShowExer::TimerTimer(TComponent* /*sender*/) {
    switch (TrainingTick::Count(state, savedState, currentTask, stateTime)) {
    case TickOutcome::Paused:
        return;
    case TickOutcome::TimedOut:
        TimeOut();
        return;
    case TickOutcome::NoLevelRecord:
        ShowEndMessage("KONIEC TRENINGU");
        return;
    case TickOutcome::TrainingTimeOver:
        EndOfTrainingTime();
        return;
    case TickOutcome::StateTimeUp:
        Go(probeRules_.WhenTimeUp(state, currentTask.IsCorrect(),
                                  data_.Settings().errorMode == kErrorModeDetection));
        break;
    case TickOutcome::Counted:
        break;
    }
    RefreshStatus();
}

void TTavelkorShowExer::Go(StateStep step) {
    switch (step) {
    case StateStep::FirstTask:
        trainingTimeLeft.reset();
        EnterNextTask();
        break;
    case StateStep::NextTask:
        EnterNextTask();
        break;
    case StateStep::Instruction:
        EnterInstruction();
        break;
    case StateStep::Pictures:
        EnterPictures();
        break;
    case StateStep::Presentation:
        EnterPresentation();
        break;
    case StateStep::Recording:
        EnterRecording();
        break;
    case StateStep::Answer:
        EnterAnswer();
        break;
    case StateStep::ReplayCheck:
        AutomaticReplayCheck();
        break;
    case StateStep::TimeExpired:
        EnterTimeExpired();
        break;
    case StateStep::AfterTimeOut:
        TimeExpiredDone();
        break;
    case StateStep::Wrong:
        EnterWrong();
        break;
    case StateStep::Result:
        EnterResult();
        break;
    case StateStep::Close:
        Timer->SetEnabled(false);
        Close();
        break;
    case StateStep::None:
        break;
    }
}

void TTavelkorShowExer::EndOfTrainingTime() {
    answers_.RecordTrainingTimeOver();
    ShowEndMessage("MINĄŁ CZAS TRENINGU"_a);
}

// --- States ----------------------------------------------------------------------

void TTavelkorShowExer::EnterInstruction() {
    ClearScreen();
    state = stInstruction;
    const bool trueFalse = data_.Settings().trueFalseOn;
    if (data_.Settings().auditoryFeedback) {
        resources_.Play(trueFalse ? "std\\wav\\Prawda czy fałsz.wav"_a
                                  : "std\\wav\\Proszę wskazać właściwy obrazek.wav"_a,
                        false);
    }
    taskScreen_->ShowMessage(trueFalse ? "Prawda czy fałsz?"_a : "Proszę wskazać właściwy obrazek."_a,
                             ClientHeight() / 3);
    Lasts(stInstruction);
    BReplay->SetEnabled(false);
    OnClick = [this](TComponent* sender) { ImageClick(sender); };
    Timer->SetEnabled(true);
    EntryDone();
}

void TTavelkorShowExer::EnterNextTask() {
    StopBlinking();
    const bool quickSwap = StateRules::QuickSwap(boardInRow_, currentTask.askedMarks, slotShown[0]);
    Lasts(stNextTask, {.afterInstruction = state == stInstruction, .quickSwap = quickSwap});
    state = stNextTask;
    if (!quickSwap) {
        ClearScreen();
    }
    const bool loaded = LoadNextTask();
    const bool message = data_.Settings().levelChangeInfo && data_.levelChangeMark != 0;
    if (message) {
        ShowLevelMessage();
    }
    if (loaded && state == stNextTask) {
        controlBar->ShowFeedback(kFeedbackBlank);
        if (states_.TooLittleTimeLeft(currentTask.trainingLeft)) {
            EndOfTrainingTime();
            return;
        }
    }
    BReplay->SetEnabled(false);
    if (state == stNextTask || message) {
        EntryDone();
    }
}

void TTavelkorShowExer::ShowLevelMessage() {
    ClearScreen();
    taskScreen_->ShowMessage(StateRules::LevelMessage(data_.levelChangeMark), ClientHeight() / 3);
    data_.levelChangeMark = 0;
    stateTime = TaskTiming::messageTime;
    Timer->SetEnabled(true);
    controlBar->ShowFeedback(kFeedbackBlank);
}

void TTavelkorShowExer::EnterPictures() {
    state = stPictures;
    ShowTask();
    int& selection = currentTask.chosenPosition;
    if (selection > 0) {
        selection = Selection().Start(selection);
    }
    Lasts(stPictures);
    if (selection > 0 && ExerciseSettings::SelectionShown(data_.Settings())) {
        board_->ShowFrame(selection, true);
    }
    currentTask.reactionTime = 0.0F;
    currentTask.repeatPending = 1;
    EntryDone();
}

void TTavelkorShowExer::EnterPresentation() {
    StopBlinking();
    state = stPresentation;
    ShowTask();
    LResultWord->Hide();
    BReplay->SetEnabled(false);
    Lasts(stPresentation, {.presentationText = currentTask.showPresentationText != 0});
    EntryDone();
}

// The task's own recordings: they play whatever the feedback settings say.
void TTavelkorShowExer::EnterRecording() {
    state = stRecording;
    if (!questionRecording.IsEmpty()) {
        resources_.Play(questionRecording, true);
    }
    if (!ExerciseTexts::NamesNoRecording(secondRecording)) {
        resources_.Play(ExerciseTexts::kSilence, true);
        resources_.Play(secondRecording, true);
    }
    Lasts(stRecording);
    currentTask.reactionTime = 0.0F;
    EntryDone();
}

void TTavelkorShowExer::EnterAnswer() {
    state = stAnswer;
    taskScreen_->PlaceQuestion(currentTask.question);
    ShowTask();
    controlBar->RestoreControls(false);
    if (currentTask.extraPresentations > 0) {
        BReplay->SetEnabled(true);
        controlBar->ShowReplaySymbol();
    }
    if (currentTask.chosenPosition > 0 && ExerciseSettings::SelectionShown(data_.Settings())) {
        board_->ShowFrame(currentTask.chosenPosition, true);
    }
    LResultWord->Hide();
    layout_->SizeResultWord();
    EntryDone();
}

void TTavelkorShowExer::EnterAnswered() {
    state = stAnswered;
    BReplay->SetEnabled(false);
    Lasts(stAnswered);
    EntryDone();
}

void TTavelkorShowExer::EnterTimeExpired() {
    LMainInfo->Hide();
    taskScreen_->HidePresentation();
    state = stTimeExpired;
    BReplay->SetEnabled(false);
    const Feedback feedback = GiveFeedback(AnswerOutcome::TimeExpired);
    ShowResultFrames(true, false);
    Lasts(stTimeExpired, {.recordingSeconds = resources_.RecordingSeconds(feedback.lengthening)});
    EntryDone();
}

void TTavelkorShowExer::EnterWrong() {
    LMainInfo->Hide();
    taskScreen_->HidePresentation();
    state = stWrong;
    const Feedback feedback = GiveFeedback(AnswerOutcome::Wrong);
    ShowResultFrames(false, clickedControl == TExpdImage);
    Lasts(stWrong, {.recordingSeconds = resources_.RecordingSeconds(feedback.lengthening)});
    EntryDone();
    Repaint();
}

void TTavelkorShowExer::EnterResult() {
    taskScreen_->HidePresentation();
    LMainInfo->Hide();
    LResultWord->Hide();
    const bool correct = currentTask.IsCorrect();
    if (correct) {
        const Feedback feedback = GiveFeedback(AnswerOutcome::Right);
        Lasts(stResult,
              {.correct = true, .recordingSeconds = resources_.RecordingSeconds(feedback.lengthening)});
    } else {
        // "analiza": the correct picture blinks while the task's recording plays
        // again, and the patient may hear it as often as wanted.
        BReplay->SetEnabled(true);
        blinkOn = true;
        TimerTics->SetEnabled(true);
        if (!questionRecording.IsEmpty()) {
            resources_.Play(questionRecording, false);
        }
        Lasts(stResult,
              {.correct = false, .recordingSeconds = resources_.RecordingSeconds(questionRecording)});
    }
    state = stResult;
    ShowTask();
    if (currentTask.showPresentationText != 0 && !(correct && data_.Settings().visualFeedback)) {
        taskScreen_->ShowPresentationAsMarked(currentTask, ElementSlots());
    } else {
        taskScreen_->HidePresentation();
    }
    ShowResultFrames(true, false);
    OnClick = [this](TComponent* sender) { ImageClick(sender); };
    EntryDone();
}

// The feedback on the answer's outcome, as the settings allow it.
Feedback TTavelkorShowExer::GiveFeedback(AnswerOutcome outcome) {
    const TavelkorSettings& settings = data_.Settings();
    const Feedback feedback =
        probeRules_.FeedbackOn(outcome, settings.visualFeedback, settings.auditoryFeedback);
    if (feedback.inMainLabel) {
        taskScreen_->ShowMessage(feedback.word, BarTop() + 10);
    } else if (!feedback.word.IsEmpty()) {
        taskScreen_->ShowResultWord(feedback.word, feedback.color, BarTop() + 10);
    }
    if (feedback.barFeedback >= 0) {
        controlBar->ShowFeedback(feedback.barFeedback);
    }
    if (!feedback.recording.IsEmpty()) {
        resources_.Play(feedback.recording, false);
    }
    return feedback;
}

void TTavelkorShowExer::EnterPause() {
    savedState = state;
    ClearScreen();
    taskScreen_->ShowMessage("PAUZA", ClientHeight() / 3);
    if (probeRules_.ShowsCounts()) {
        TRN_RESULTS results;
        data_.GetResults(results);
        summaryPanel->Fill(results, data_.TrainingTimeLimit());
        summaryPanel->BringToFront();
    }
    state = stPause;
    if (currentTask.levelRecord != nullptr) {
        ++currentTask.levelRecord->pauseCount;
    }
    controlBar->ShowFeedback(kFeedbackBlank);
    EntryDone();
}

// A paused state starts again from its beginning; a presentation or its
// recordings start again with the presentation, and a pause between tasks
// goes on with the next task.
void TTavelkorShowExer::Resume() {
    summaryPanel->Hide();
    LMainInfo->Hide();
    const StateStep step = StateRules::Resumed(savedState);
    if (step == StateStep::TimeExpired || step == StateStep::Wrong) {
        // The pause cleared the board; the feedback is given on it again.
        state = savedState;
        taskScreen_->ShowPictures(currentTask, state, ElementSlots(), askedAgain_);
    }
    Go(step);
}

void TTavelkorShowExer::ShowEndMessage(const AnsiString& text) {
    ClearScreen();
    taskScreen_->ShowMessage(text, ClientHeight() / 3);
    state = stEnd;
    Lasts(stEnd);
    Timer->SetEnabled(true);
    OnClick = [this](TComponent* sender) { ImageClick(sender); };
    if (controlBar != nullptr) {
        controlBar->ShowFeedback(kFeedbackBlank);
    }
    EntryDone();
}

void TTavelkorShowExer::Lasts(TrainingState entered, const DurationFacts& facts) {
    if (const std::optional<float> seconds = states_.Duration(entered, facts)) {
        stateTime = *seconds;
    }
}

void TTavelkorShowExer::EntryDone() {
    RefreshStatus();
    const kvr::StateEntry entry{this, static_cast<int>(state), StateName(state), currentTask.correctPosition};
    if (!dumpFolder_.empty()) {
        WriteStateDump(entry);
    }
    kvr::NotifyStateEntry(entry);
}

void TTavelkorShowExer::SetControlDumpFolder(const fs::path& folder) {
    dumpFolder_ = folder;
    dumpCount_ = 0;
}

void TTavelkorShowExer::WriteStateDump(const kvr::StateEntry& entry) {
    if (!kvr::WriteStateEntryDump(++dumpCount_, entry, dumpFolder_)) {
        // Asked for, the dumps are what an outside check reads: a missing one ends the run loudly.
        throw Exception(AnsiString::FromUtf8(
            "cannot write the control dump " +
            (dumpFolder_ / (kvr::StateEntryName(dumpCount_, entry) + ".json")).string()));
    }
}

// --- A task on the screen -------------------------------------------------------------

bool TTavelkorShowExer::LoadNextTask() {
    // A board that cannot be completed leaves the item without its level
    // record: nothing can be asked, so the training ends as when no task is left.
    if (data_.NextTask(currentTask) == 0 || currentTask.levelRecord == nullptr) {
        ShowEndMessage("KONIEC TRENINGU");
        return false;
    }
    SngQuest& task = currentTask;
    ArrangeBoard(static_cast<int>(task.pictureFiles.size() + task.distractors.size()));
    task.chosenPosition = boardInRow_ ? 3 : 1;
    if (trainingTimeLeft) {
        task.trainingLeft = *trainingTimeLeft;
    }
    askedAgain_ = false;
    presentationText = ExerciseTexts::PresentationText(task, data_.Settings().startLevel);
    questionRecording = task.recording1;
    secondRecording = task.recording2;
    taskScreen_->Load(task, CurrentLayoutInput(), ExerciseTexts::IsGapTask(task));
    BReplay->SetEnabled(false);
    OnClick = nullptr;
    Timer->SetEnabled(true);
    return true;
}

// The row of three holds no more than three pictures: a board of more is laid
// out in the grid, where every picture has its place.
void TTavelkorShowExer::ArrangeBoard(int pictures) {
    const int count = std::min(pictures, static_cast<int>(kSlots));
    const bool levelRow = ExerciseSettings::ThreePictures(data_.Settings());
    const bool row = levelRow && count <= 3;
    if (levelRow && !row && !overfullBoardTold_) {
        overfullBoardTold_ = true;
        WriteLog(kTavelkorLogName, "Plansza ma więcej obrazków niż układ poziomu: "_a + IntToStr(count) +
                                       " (poziom " + IntToStr(data_.Settings().startLevel) + ").");
    }
    if (count != pictureCount || row != boardInRow_) {
        pictureCount = count;
        boardInRow_ = row;
        LayOut();
    }
}

void TTavelkorShowExer::ShowTask() {
    taskScreen_->ShowTask(currentTask, state, ElementSlots(), askedAgain_);
}

void TTavelkorShowExer::ClearScreen() {
    PlaySound(nullptr, 0, SND_SYNC);
    StopBlinking();
    taskScreen_->Clear(ElementSlots());
    ReplayOff();
}

void TTavelkorShowExer::ShowResultFrames(bool withCorrect, bool everyShownPicture) {
    board_->ShowResultFrames(currentTask.chosenPosition, currentTask.correctPosition, ElementSlots(),
                             withCorrect, everyShownPicture);
}

void TTavelkorShowExer::StopBlinking() {
    if (!TimerTics->Enabled()) {
        return;
    }
    TimerTics->SetEnabled(false);
    board_->HideFrames(ElementSlots());
}

void TTavelkorShowExer::TimerTicsTimer(TComponent* /*sender*/) {
    if (state == stResult) {
        blinkOn = !blinkOn;
        board_->ShowFrame(currentTask.correctPosition, blinkOn);
        return;
    }
    StopBlinking();
    RefreshStatus();
}

// --- Answers ------------------------------------------------------------------------

void TTavelkorShowExer::ImageClick(TComponent* sender) {
    PointedAt(sender, adMouse);
}

void TTavelkorShowExer::PointedAt(TComponent* sender, ANSWER_DEVICE device) {
    const InputCommand command = PatientInput::FromClick(state);
    if (command.kind == InputCommand::Kind::AnswerClick) {
        AnswerClick(sender, device);
    } else {
        RunCommand(command);
    }
    OnClick = [this](TComponent* clicked) { ImageClick(clicked); };
}

void TTavelkorShowExer::AnswerClick(TComponent* sender, ANSWER_DEVICE device) {
    const AnswerChoice choice = AnswerHandling::Choose(AnswerInputOf(sender), currentTask.chosenPosition);
    if (!choice.answers) {
        return;
    }
    SelectSlot(choice.selection);
    currentTask.chosenPosition = choice.chosen;
    clickedControl = sender;
    answers_.Record(device);
    EnterAnswered();
}

AnswerInput TTavelkorShowExer::AnswerInputOf(const TComponent* sender) const {
    if (sender == this) {
        return {AnswerInput::Kind::Background, 0};
    }
    if (sender == TExpdImage) {
        return {AnswerInput::Kind::TimeOutMarker, 0};
    }
    unsigned shown = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        shown |= board_->PictureShown(slot) ? 1U << (slot - 1) : 0U;
    }
    return {AnswerInput::Kind::Picture, board_->SlotOf(sender, ElementSlots()), shown};
}

void TTavelkorShowExer::TimeOut() {
    clickedControl = TExpdImage;
    answers_.RecordTimeOut();
    if (!probeRules_.TellsTimeOut()) {
        TimeExpiredDone();
        return;
    }
    EnterTimeExpired();
    currentTask.reactionTime = 0.0F;
}

void TTavelkorShowExer::TimeExpiredDone() {
    state = stAnswer;
    answers_.MoveOnAfterTimeOut([this] { ClickCorrectPicture(); });
    ClearScreen();
    EnterNextTask();
}

void TTavelkorShowExer::ClickCorrectPicture() {
    const int correct = currentTask.correctPosition;
    if (correct >= 1 && correct <= kSlots) {
        PointedAt(pictureSlots[static_cast<std::size_t>(correct - 1)], adNone);
    }
}

void TTavelkorShowExer::SkipTask() {
    answers_.Skip([this] { ClickCorrectPicture(); });
    ClearScreen();
    EnterNextTask();
}

void TTavelkorShowExer::AbortTraining() {
    summaryPanel->Hide();
    answers_.RecordAbort();
    ShowEndMessage("KONIEC TRENINGU");
}

void TTavelkorShowExer::AnswerWithSlot(int slot) {
    PointedAt(pictureSlots[static_cast<std::size_t>(slot - 1)], adKeyboard);
}

void TTavelkorShowExer::SelectSlot(int slot) {
    int& selection = currentTask.chosenPosition;
    if (slot == selection) {
        return;
    }
    board_->ShowFrame(selection, false);
    selection = slot;
    if (slot > 0 && ExerciseSettings::SelectionShown(data_.Settings())) {
        board_->ShowFrame(slot, true);
    }
}

void TTavelkorShowExer::ReplayOff() {
    BReplay->SetEnabled(false);
    if (controlBar != nullptr) {
        controlBar->HideReplaySymbol();
    }
}

void TTavelkorShowExer::BReplayClick(TComponent* /*sender*/) {
    const bool fromResult = state == stResult;
    const ReplayDone replay = StateRules::Replay(state, currentTask);
    if (!replay.replays) {
        return;
    }
    if (fromResult) {
        // The task is asked again on the board as it was: the selection is
        // yellow again, and the answer given now is one more answer.
        askedAgain_ = true;
        StopBlinking();
        board_->ResetFrames();
        data_.AskAgain();
    }
    RefreshStatus();
    if (replay.switchOff) {
        ReplayOff();
    }
    EnterPresentation();
}

void TTavelkorShowExer::AutomaticReplayCheck() {
    const TavelkorSettings& settings = data_.Settings();
    if (StateRules::AutomaticReplayDue(currentTask, settings.repeatDelay, settings.repeatOn)) {
        EnterRecording();
    }
}

// No time runs while the dialog is open: neither the response time nor the
// training time is the patient's then.
void TTavelkorShowExer::AskForTempo() {
    const bool ticking = Timer->Enabled();
    Timer->SetEnabled(false);
    const int chosen = AskTempo(this, tempo);
    Timer->SetEnabled(ticking);
    if (chosen < 1 || chosen > 3) {
        return;
    }
    tempo = chosen;
    data_.SetTempo(chosen);
    ComputeDurations();
}

void TTavelkorShowExer::MoveSelection(SelectionGrid::Arrow arrow) {
    const bool sideways = arrow == SelectionGrid::Arrow::Left || arrow == SelectionGrid::Arrow::Right;
    if (sideways) {
        if (arrowLatch) {
            return;
        }
        arrowLatch = true;
    }
    SelectSlot(Selection().Move(currentTask.chosenPosition, arrow));
}

SelectionGrid TTavelkorShowExer::Selection() const {
    return {boardInRow_, pictureCount, [this](int slot) { return board_->PictureShown(slot); }};
}

// --- Touch ------------------------------------------------------------------------------

void TTavelkorShowExer::FormTouch(TComponent* /*sender*/, const TTouchInfo& touch) {
    const std::int64_t nowMs = kvr::CurrentClock().ElapsedMs();
    switch (touch.phase) {
    case tpDown:
        touchX_ = touch.x;
        touchY_ = touch.y;
        taps_.Down(touch.x, touch.y, ClientWidth(), TouchTargetAt(touch.x, touch.y), nowMs);
        TimerTouch->SetEnabled(taps_.Holding());
        break;
    case tpMove:
        taps_.Move(touch.x, touch.y, TouchTargetAt(touch.x, touch.y));
        break;
    case tpUp:
        TimerTouch->SetEnabled(false);
        if (const std::optional<int> id =
                taps_.Up(touch.x, touch.y, TouchTargetAt(touch.x, touch.y), nowMs)) {
            Tapped(*id, touchX_, touchY_);
        }
        break;
    case tpCancel:
        TimerTouch->SetEnabled(false);
        taps_.Cancel();
        break;
    }
}

void TTavelkorShowExer::TimerTouchTimer(TComponent* /*sender*/) {
    switch (taps_.HeldFor(kvr::CurrentClock().ElapsedMs())) {
    case TouchTaps::Held::Pause:
        KeyDownCommand(VK_PAUSE);
        break;
    case TouchTaps::Held::End:
        KeyDownCommand(VK_ESCAPE);
        break;
    case TouchTaps::Held::None:
        break;
    }
    TimerTouch->SetEnabled(taps_.Holding());
}

TouchTarget TTavelkorShowExer::TouchTargetAt(int x, int y) const {
    const TControl* control = ControlAtPos(x, y);
    TouchTarget target;
    if (control == nullptr) {
        return target;
    }
    target.id = board_->SlotOf(control, ElementSlots());
    target.width = control->Width();
    target.height = control->Height();
    for (const TControl* on = control; on != nullptr && on != this; on = on->Parent()) {
        target.left += on->Left();
        target.top += on->Top();
    }
    return target;
}

// A picture answers a tap only with the touch screen among the answering
// devices, whatever the mouse setting says. Anything else does what a click
// on it does: the window's click goes on from the instruction and the result
// and closes the end; the control bar's replay symbol replays.
void TTavelkorShowExer::Tapped(int id, int x, int y) {
    if (id > 0) {
        TImage* picture = pictureSlots[static_cast<std::size_t>(id - 1)];
        if (data_.Settings().touchScreen && picture->Visible()) {
            PointedAt(picture, adTouch);
        }
        return;
    }
    TControl* control = ControlAtPos(x, y);
    if (control != nullptr && board_->SlotOf(control, ElementSlots()) == 0 && control->OnClick) {
        control->OnClick(control);
    }
}

// --- Keys -------------------------------------------------------------------------------

void TTavelkorShowExer::FormKeyDownPassThrough(TComponent* /*sender*/, unsigned short& key,
                                               TShiftState /*shift*/) {
    KeyDownCommand(key);
}

void TTavelkorShowExer::FormKeyPressPassThrough(TComponent* /*sender*/, char& key) {
    KeyPressCommand(key);
}

void TTavelkorShowExer::FormKeyUp(TComponent* /*sender*/, unsigned short& /*key*/, TShiftState /*shift*/) {
    if (state != stPause) {
        arrowLatch = false;
    }
}

InputSituation TTavelkorShowExer::Situation() const {
    InputSituation now;
    now.state = state;
    now.keyboardOn = data_.Settings().keyboardOn;
    now.pictureCount = pictureCount;
    now.selection = currentTask.chosenPosition;
    now.replayOn = BReplay->Enabled();
    return now;
}

void TTavelkorShowExer::KeyDownCommand(unsigned short key) {
    RunCommand(PatientInput::FromKeyDown(key, Situation()));
}

void TTavelkorShowExer::KeyPressCommand(char key) {
    RunCommand(PatientInput::FromKeyPress(key, Situation()));
}

void TTavelkorShowExer::RunCommand(const InputCommand& command) {
    using Kind = InputCommand::Kind;
    switch (command.kind) {
    case Kind::StartTasks:
        Go(StateStep::FirstTask);
        break;
    case Kind::NextTask:
        EnterNextTask();
        break;
    case Kind::Answer:
        AnswerWithSlot(command.slot);
        break;
    case Kind::Move:
        MoveSelection(command.arrow);
        break;
    case Kind::Replay:
        BReplayClick(BReplay);
        break;
    case Kind::Skip:
        SkipTask();
        break;
    case Kind::Tempo:
        AskForTempo();
        break;
    case Kind::Pause:
        EnterPause();
        break;
    case Kind::Resume:
        Resume();
        break;
    case Kind::Abort:
        AbortTraining();
        break;
    case Kind::Close:
        Close();
        break;
    case Kind::AnswerClick:
    case Kind::None:
        break;
    }
}

// --- Sound and status ---------------------------------------------------------------

void TTavelkorShowExer::RefreshStatus() {
    const SngQuest& task = currentTask;
    EQTime->SetText(FormatFloat("0.0", task.responseLeft));
    ESTime->SetText(FormatFloat("0.0", task.trainingLeft));
    trainingTimeLeft = ToTenths(task.trainingLeft);
    EGeneralTimer->SetText(FormatFloat("0.00", stateTime));
    EState->SetText(IntToStr(static_cast<int>(state)));
    if (state != stAnswer || controlBar == nullptr) {
        return;
    }
    controlBar->SetClockFraction(task.responseLeft / static_cast<float>(task.responseLimit));
    RefreshInfoRows();
}

// The time rows follow the training time, which stands still where the
// training does (a pause, the tempo dialog): the time to the end is what the
// training has left, the time worked the rest of its limit.
void TTavelkorShowExer::RefreshInfoRows() {
    constexpr double kSecondsPerDay = 86400.0;
    const TDateTime left = std::max(static_cast<double>(currentTask.trainingLeft), 0.0) / kSecondsPerDay;
    controlBar->SetInfoText(2, TimeToStr(data_.TrainingTimeLimit() - left));
    controlBar->SetInfoText(3, TimeToStr(left));
    const AnsiString level = IntToStr(ExerciseSettings::LevelFigure(data_.Settings()));
    controlBar->SetInfoText(4, level);
    controlBar->SetInfoText(7, level);
    if (const TrainingLevel* record = currentTask.levelRecord;
        record != nullptr && probeRules_.ShowsCounts()) {
        controlBar->SetInfoText(5, IntToStr(record->correct));
        controlBar->SetInfoText(6, IntToStr(record->incorrect));
    }
}
