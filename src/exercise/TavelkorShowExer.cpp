#include "exercise/TavelkorShowExer.h"

#include "content/media/ResDatFileMedia.h"
#include "controlbar/ControlPanel.h"
#include "controlbar/InfoPanel.h"
#include "controlbar/TempoDialog.h"
#include "exercise/ExerciseTexts.h"
#include "log/Log.h"
#include "platform/Graphics.h"
#include "platform/Sound.h"
#include "platform/StateEvents.h"
#include "platform/core/Exception.h"
#include "platform/core/Formatting.h"
#include "platform/core/SysUtils.h"
#include "settings/TavelkorPanelForm.h"
#include "training/TavelkorData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fs = std::filesystem;
using enum TrainingState;

namespace {

constexpr TColor kWindowColour = 10801789;       // RGB (125, 210, 164)
constexpr TColor kPresentationColour = 15268349; // RGB (253, 249, 232)
constexpr TColor kCorrectWordColour = 24612;     // RGB (36, 96, 0)
constexpr TColor kWrongWordColour = 8416;        // RGB (224, 32, 0)
constexpr float kTick = 0.1F;                    // seconds of one tick, single precision
constexpr int kTickMs = 100;
constexpr int kBlinkMs = 350;
constexpr int kBarLayoutKind = 10;
constexpr int kErrorModeDetection = 1; // "detekcja"

// Feedback words of the control bar.
constexpr int kFeedbackCorrect = 0;
constexpr int kFeedbackWrong = 1;
constexpr int kFeedbackTimeExpired = 2;
constexpr int kFeedbackBlank = 5;

constexpr const char* kSilence = "_silence_1_0.wav";
constexpr const char* kCorrectPing = "wav\\_ping_dobrze.wav";
constexpr const char* kTimeExpiredVoice = "std\\wav\\_saytimeexp.wav";

const AnsiString& WrongPing() {
    static const AnsiString name = "wav\\_ping_źle.wav"_a;
    return name;
}

void SetArial(TFont* font, int pixels, bool bold) {
    font->SetName("Arial");
    font->SetHeight(pixels);
    font->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
}

void CentreIn(TControl* control, int width) {
    control->SetLeft((width - control->Width()) / 2);
}

// The carried training time is kept to a tenth of a second, as the read-out
// shows it.
float ToTenths(float seconds) {
    return static_cast<float>(std::round(static_cast<double>(seconds) * 10.0) / 10.0);
}

} // namespace

// --- Creation ----------------------------------------------------------------------

TTavelkorShowExer::TTavelkorShowExer(TComponent* owner, TTavelkorData& data, const fs::path& containerFolder)
    : TForm(owner), data_(data), containerPath_(containerFolder / kTavelkorContainerName) {
    SetName("TavelkorShowExer");
    SetBorderStyle(bsNone);
    SetWindowState(wsMaximized);
    SetColor(kWindowColour);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(11);
    CreateComponents();
    summaryPanel = new InfoPanel(this);
    summaryPanel->Hide();
    layout_.emplace(screen_);
    board_.emplace(
        screen_, loadedPictureNames, slotShown,
        [this](const AnsiString& file, TImage* picture) {
            LoadJpegPictureByName(data_.container, file, picture);
        },
        [this](const AnsiString& file) {
            ReportUnusable("Nie można wyświetlić obrazka (nie JPEG albo niepełny): "_a, file);
        });

    OnCreate = [this](TComponent* sender) { FormCreate(sender); };
    OnShow = [this](TComponent* sender) { FormShow(sender); };
    OnClose = [this](TComponent* sender, TCloseAction& action) { FormClose(sender, action); };
    OnCloseQuery = [this](TComponent* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnResize = [this](TComponent* sender) { FormResize(sender); };
    PassKeysThrough(this);
    OnKeyUp = [this](TComponent* sender, unsigned short& key, TShiftState shift) {
        FormKeyUp(sender, key, shift);
    };
    OnClick = [this](TComponent* sender) { ImageClick(sender); };
}

// The window's destroy handler runs from its own destructor, so that it runs
// however the window goes (deleted directly, or through DestroyComponent, whose
// OnDestroy the window leaves unset).
TTavelkorShowExer::~TTavelkorShowExer() {
    FormDestroy(this);
    RestoreScreenCursor();
}

void TTavelkorShowExer::CreateComponents() {
    CreateSlots();
    CreateDiagnosticPanel();
    CreateTimers();
}

// The slot controls in the order they lie on each other: frames behind the
// borders behind the pictures, then the captions, the presentation box and
// its lines, the main label and the feedback word. They are all hidden until
// a task shows them.
void TTavelkorShowExer::CreateSlots() {
    const auto numbered = [](const char* name, std::size_t i) {
        return name + IntToStr(static_cast<int>(i) + 1);
    };
    for (std::size_t i = 0; i < kSlots; ++i) {
        TShape* frame = frameSlots[i] = MakeControl<TShape>(numbered("ShFrame", i));
        frame->Brush()->SetColor(kWindowColour);
        frame->Pen()->SetColor(clYellow);
        frame->Pen()->SetWidth(14);
        frame->Hide();
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        TShape* border = borderSlots[i] = MakeControl<TShape>(numbered("ShImgFram", i));
        border->Brush()->SetStyle(bsClear);
        border->Pen()->SetColor(clGreen);
        border->Pen()->SetWidth(6);
        border->Hide();
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        TImage* picture = pictureSlots[i] = MakeControl<TImage>(numbered("AnsImage", i));
        picture->SetStretch(true);
        picture->Hide();
        picture->OnClick = [this](TComponent* sender) { ImageClick(sender); };
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        TLabel* caption = captionSlots[i] = MakeControl<TLabel>(numbered("LWord", i));
        SetArial(caption->Font(), 32, true);
        caption->SetTransparent(true);
        caption->Hide();
    }
    ShPresentation = MakeControl<TShape>("ShPresentation");
    ShPresentation->Brush()->SetColor(kPresentationColour);
    ShPresentation->Pen()->SetColor(clGreen);
    ShPresentation->Pen()->SetWidth(8);
    ShPresentation->Hide();
    for (std::size_t i = 0; i < kSlots; ++i) {
        TLabel* line = presentationLines[i] = MakeControl<TLabel>(numbered("LPresentation", i));
        SetArial(line->Font(), 32, true);
        line->SetColor(kPresentationColour);
        line->Hide();
    }
    LMainInfo = MakeControl<TLabel>("LMainInfo");
    SetArial(LMainInfo->Font(), 32, false);
    LMainInfo->Hide();
    LResultWord = MakeControl<TLabel>("LResultWord");
    SetArial(LResultWord->Font(), 35, true);
    LResultWord->Font()->SetColor(kCorrectWordColour);
    LResultWord->SetTransparent(true);
    LResultWord->Hide();
    TExpdImage = MakeControl<TImage>("TExpdImage");
    TExpdImage->Hide();
    TExpdImage->OnClick = [this](TComponent* sender) { ImageClick(sender); };

    screen_.form = this;
    screen_.pictures = pictureSlots;
    screen_.frames = frameSlots;
    screen_.borders = borderSlots;
    screen_.captions = captionSlots;
    screen_.lines = presentationLines;
    screen_.box = ShPresentation;
    screen_.mainInfo = LMainInfo;
    screen_.resultWord = LResultWord;
}

// The developers' panel: its read-outs follow every status refresh, and its
// replay button's enabled state is the replay switch. It is never shown.
void TTavelkorShowExer::CreateDiagnosticPanel() {
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 700, 33);
    Panel1->Hide();
    EQTime = AddReadOut("EQTime", 4);
    ESTime = AddReadOut("ESTime", 64);
    EGeneralTimer = AddReadOut("EGeneralTimer", 124);
    EState = AddReadOut("EState", 184);
    BReplay = AddButton("BReplay", "Powtórz"_a, 244, [this](TComponent* sender) { BReplayClick(sender); });
    BZamknij = AddButton("BZamknij", "Zamknij", 324, [this](TComponent* sender) { BZamknijClick(sender); });
    BEditInfo = AddButton("BEditInfo", "Edytuj", 404, [this](TComponent* sender) { BEditInfoClick(sender); });
    BNextQuestion =
        AddButton("BNextQuestion", "+", 484, [this](TComponent* sender) { BNextQuestionClick(sender); });
    BNextError =
        AddButton("BNextError", "nast. błąd"_a, 564, [this](TComponent* sender) { BNextErrorClick(sender); });
}

TEdit* TTavelkorShowExer::AddReadOut(const char* name, int left) {
    auto* edit = new TEdit(this);
    edit->SetName(name);
    edit->SetParent(Panel1);
    edit->SetBounds(left, 4, 56, 21);
    edit->SetEnabled(false);
    PassKeysThrough(edit);
    return edit;
}

void TTavelkorShowExer::PassKeysThrough(TWinControl* control) {
    control->OnKeyDown = [this](TComponent* sender, unsigned short& key, TShiftState shift) {
        FormKeyDownPassThrough(sender, key, shift);
    };
    control->OnKeyPress = [this](TComponent* sender, char& key) { FormKeyPressPassThrough(sender, key); };
}

TButton* TTavelkorShowExer::AddButton(const char* name, const AnsiString& caption, int left,
                                      TNotifyEvent onClick) {
    auto* button = new TButton(this);
    button->SetName(name);
    button->SetParent(Panel1);
    button->SetBounds(left, 4, 76, 25);
    button->SetCaption(caption);
    button->OnClick = std::move(onClick);
    PassKeysThrough(button);
    return button;
}

void TTavelkorShowExer::CreateTimers() {
    Timer = new TTimer(this);
    Timer->SetName("Timer");
    Timer->SetEnabled(false);
    Timer->SetInterval(kTickMs);
    Timer->OnTimer = [this](TComponent* sender) { TimerTimer(sender); };
    TimerTics = new TTimer(this);
    TimerTics->SetName("TimerTics");
    TimerTics->SetEnabled(false);
    TimerTics->SetInterval(kBlinkMs);
    TimerTics->OnTimer = [this](TComponent* sender) { TimerTicsTimer(sender); };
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
    data_.StartLevel();
    boardInRow_ = ThreePictures();
    pictureCount = boardInRow_ ? 3 : ElementCount();
    LayOut();
    startTime = Now();
    BuildControlBar();
    tempo = std::clamp(data_.Settings().tempo, 1, 3);
    ComputeDurations();
    BindPictureClicks(data_.Settings().mouseOn);
    trainingTimeLeft.reset();
    reportedResources_.clear();
    overfullBoardTold_ = false;
    EnterInstruction();
}

void TTavelkorShowExer::BuildControlBar() {
    delete controlBar;
    controlBar = new ControlPanel(this, containerPath_);
    controlBar->SetName("ControlPanel");
    controlBar->Hide();
    controlBar->SetParent(this);
    const int barHeight = ClientHeight() / 8;
    controlBar->SetBounds(0, ClientHeight() - barHeight, ClientWidth(), barHeight);
    controlBar->SetInfoMode(data_.Settings().infoMode);
    const bool replay = ReplaySymbolOn();
    const bool clock = ResponseClockOn();
    const int sidePercent = replay && clock ? 50 : (replay || clock ? 40 : 30);
    controlBar->BuildLayout(kBarLayoutKind, replay, clock, sidePercent, true, true);
    for (const char* hidden : {"PTak", "PNie", "PGotowe"}) {
        controlBar->SetButtonVisible(hidden, false);
    }
    controlBar->ShowFeedback(kFeedbackBlank);
    controlBar->SetCursorAll(Cursor());
    controlBar->SetInfoText(1, kTavelkorCode);
    if (data_.Settings().touchScreen) {
        screenCursorBefore_ = Screen->Cursor();
        hidingCursor_ = true;
        Screen->SetCursor(crNone);
    }
    controlBar->SetButtonColor(clWhite);
    controlBar->SetButtonFontColor(clRed);
    controlBar->SetButtonFrameWidth(3);
    controlBar->Show();
    // The symbol replays through the replay button, and only while it is enabled.
    controlBar->SetClickHandler(ControlPanel::kReplaySymbol, [this](TComponent* sender) {
        if (BReplay->Enabled()) {
            BReplayClick(sender);
        }
    });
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
    timing_.SetTempo(tempo);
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

// --- Settings as the window reads them -------------------------------------------

bool TTavelkorShowExer::ThreePictures() const {
    const TavelkorSettings& settings = data_.Settings();
    switch (settings.setCode) {
    case 3:
    case 4:
    case 5:
        return true;
    case 0:
    case 6:
    case 7:
        return settings.startLevel > 51;
    default:
        return false;
    }
}

int TTavelkorShowExer::ElementCount() const {
    return std::clamp(data_.Settings().elementCount, 0, kSlots);
}

int TTavelkorShowExer::ElementSlots() const {
    return std::clamp(std::max(ElementCount(), pictureCount), 0, kSlots);
}

bool TTavelkorShowExer::ResponseClockOn() const {
    const TTavelkorPanelForm* window = data_.settingsWindow;
    return window != nullptr ? window->CkCzasReakcji->Checked() : data_.Settings().responseLimitOn;
}

bool TTavelkorShowExer::ReplaySymbolOn() const {
    const TTavelkorPanelForm* window = data_.settingsWindow;
    const int extra =
        window != nullptr ? StrToIntDef(window->ELiczbaPowtPrez->Text(), 0) : data_.Settings().extraCount;
    return extra > 0;
}

bool TTavelkorShowExer::SelectionShown() const {
    return data_.Settings().keyboardOn || data_.Settings().panelOn;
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

// --- Layout ------------------------------------------------------------------------

void TTavelkorShowExer::FormResize(TComponent* /*sender*/) {
    LayOut();
    if (TaskOnScreen()) {
        ShowTask();
    }
}

void TTavelkorShowExer::LayOut() {
    laidOut_ = CurrentLayoutInput();
    layout_->Resize(laidOut_);
    captionFontSize = layout_->CaptionFontSize();
}

bool TTavelkorShowExer::TaskOnScreen() const {
    switch (state) {
    case stPictures:
    case stPresentation:
    case stRecording:
    case stAnswer:
    case stTimeExpired:
    case stAnswered:
    case stWrong:
    case stResult:
        return true;
    default:
        return false;
    }
}

int TTavelkorShowExer::MainFontSize() const {
    return std::min(ClientHeight() / 24, ClientWidth() / 32);
}

int TTavelkorShowExer::BarTop() const {
    return controlBar != nullptr ? controlBar->Top() : ClientHeight() - ClientHeight() / 8;
}

// --- The tick ------------------------------------------------------------------------

void TTavelkorShowExer::TimerTimer(TComponent* /*sender*/) {
    SngQuest& task = currentTask;
    if (state == stAnswer) {
        task.responseLeft -= kTick;
        task.reactionTime += kTick;
        if (task.responseLeft <= 0.0F) {
            TimeOut();
            return;
        }
    }
    if (state == stPause) {
        if (task.levelRecord != nullptr) {
            ++task.levelRecord->pauseTicks;
        } else if (savedState != stInstruction) {
            ShowEndMessage("KONIEC TRENINGU");
        }
        // Before the first task no episode has begun: such a pause counts nowhere.
        return;
    }
    if (state != stInstruction) {
        task.trainingLeft -= kTick;
        if (task.levelRecord != nullptr) {
            ++task.levelRecord->workTicks;
        } else if (state != stEnd) {
            ShowEndMessage("KONIEC TRENINGU");
            return;
        }
    }
    if (task.trainingLeft <= 0.0F && state == stNextTask) {
        EndOfTrainingTime();
        return;
    }
    stateTime -= kTick;
    if (stateTime <= 0.0F) {
        StateTimeUp();
    }
    RefreshStatus();
}

void TTavelkorShowExer::StateTimeUp() {
    switch (state) {
    case stInstruction:
        trainingTimeLeft.reset();
        EnterNextTask();
        break;
    case stNextTask:
        EnterPictures();
        break;
    case stPictures:
        EnterPresentation();
        break;
    case stPresentation:
        EnterRecording();
        break;
    case stRecording:
        EnterAnswer();
        break;
    case stAnswer:
        AutomaticReplayCheck();
        break;
    case stTimeExpired:
        TimeExpiredDone();
        break;
    case stAnswered:
        if (currentTask.IsCorrect()) {
            EnterResult();
        } else {
            EnterWrong();
        }
        break;
    case stWrong:
        if (data_.Settings().errorMode == kErrorModeDetection) {
            EnterNextTask();
        } else {
            EnterResult();
        }
        break;
    case stResult:
        EnterNextTask();
        break;
    case stEnd:
        Timer->SetEnabled(false);
        Close();
        break;
    default:
        break;
    }
}

void TTavelkorShowExer::EndOfTrainingTime() {
    currentTask.chosenPosition = -1;
    data_.currentLevel.endedBeforeTime = 0;
    RecordAnswer();
    ShowEndMessage("MINĄŁ CZAS TRENINGU"_a);
}

// --- States ----------------------------------------------------------------------

void TTavelkorShowExer::EnterInstruction() {
    ClearScreen();
    state = stInstruction;
    const bool trueFalse = data_.Settings().trueFalseOn;
    if (data_.Settings().auditoryFeedback) {
        Play(trueFalse ? "std\\wav\\Prawda czy fałsz.wav"_a
                       : "std\\wav\\Proszę wskazać właściwy obrazek.wav"_a,
             false);
    }
    ShowMainMessage(trueFalse ? "Prawda czy fałsz?"_a : "Proszę wskazać właściwy obrazek."_a,
                    ClientHeight() / 3);
    stateTime = timing_.instructionTime;
    BReplay->SetEnabled(false);
    OnClick = [this](TComponent* sender) { ImageClick(sender); };
    Timer->SetEnabled(true);
    EntryDone();
}

void TTavelkorShowExer::EnterNextTask() {
    StopBlinking();
    const TrainingState previous = state;
    const bool anyAsked = std::find(currentTask.askedMarks.begin(), currentTask.askedMarks.end(), true) !=
                          currentTask.askedMarks.end();
    const bool quickSwap = !boardInRow_ && (anyAsked || slotShown[0]);
    stateTime = previous == stInstruction || quickSwap ? kTick : timing_.nextTaskPause;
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
        if (timing_.TaskReserve() >= currentTask.trainingLeft) {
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
    AnsiString text;
    switch (data_.levelChangeMark) {
    case 'C':
        text = "Proszę poćwiczyć podobne zadania."_a;
        break;
    case 'N':
        text = "Następne zadania będą trudniejsze."_a;
        break;
    case 'P':
        text = "Następne zadania będą łatwiejsze."_a;
        break;
    default:
        break;
    }
    data_.levelChangeMark = 0;
    ShowMainMessage(text, ClientHeight() / 3);
    stateTime = TaskTiming::messageTime;
    Timer->SetEnabled(true);
    controlBar->ShowFeedback(kFeedbackBlank);
}

void TTavelkorShowExer::EnterPictures() {
    state = stPictures;
    ShowTask();
    int& selection = currentTask.chosenPosition;
    if (!currentTask.OwnPictures() && selection > 0) {
        while (selection < kSlots && !board_->PictureShown(selection)) {
            ++selection;
        }
    }
    stateTime = timing_.picturesTime;
    if (selection > 0 && SelectionShown()) {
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
    stateTime = currentTask.showPresentationText != 0 ? timing_.presentationTime : 0.0F;
    EntryDone();
}

// The task's own recordings: they play whatever the feedback settings say.
void TTavelkorShowExer::EnterRecording() {
    state = stRecording;
    if (!questionRecording.IsEmpty()) {
        Play(questionRecording, true);
    }
    if (!ExerciseTexts::NamesNoRecording(secondRecording)) {
        Play(kSilence, true);
        Play(secondRecording, true);
    }
    stateTime = 0.0F;
    currentTask.reactionTime = 0.0F;
    EntryDone();
}

void TTavelkorShowExer::EnterAnswer() {
    state = stAnswer;
    LMainInfo->SetTop(presentationLines[0]->Top());
    LMainInfo->SetCaption(currentTask.question);
    CentreIn(LMainInfo, ClientWidth());
    ShowTask();
    controlBar->RestoreControls(false);
    if (currentTask.extraPresentations > 0) {
        BReplay->SetEnabled(true);
        controlBar->ShowReplaySymbol();
    }
    if (currentTask.chosenPosition > 0 && SelectionShown()) {
        board_->ShowFrame(currentTask.chosenPosition, true);
    }
    LResultWord->Hide();
    layout_->SizeResultWord();
    EntryDone();
}

void TTavelkorShowExer::EnterAnswered() {
    state = stAnswered;
    BReplay->SetEnabled(false);
    stateTime = timing_.answeredTime;
    EntryDone();
}

void TTavelkorShowExer::EnterTimeExpired() {
    LMainInfo->Hide();
    HidePresentation();
    state = stTimeExpired;
    BReplay->SetEnabled(false);
    stateTime = timing_.timeExpiredTime;
    ShowMainMessage("MINĄŁ CZAS"_a, BarTop() + 10);
    ShowResultFrames(true, false);
    if (data_.Settings().auditoryFeedback) {
        Play(kTimeExpiredVoice, false);
        stateTime = std::max(stateTime, WholeSeconds(kTimeExpiredVoice));
    }
    controlBar->ShowFeedback(kFeedbackTimeExpired);
    EntryDone();
}

void TTavelkorShowExer::EnterWrong() {
    LMainInfo->Hide();
    HidePresentation();
    state = stWrong;
    if (data_.Settings().visualFeedback) {
        ShowResultWord("ŹLE"_a, kWrongWordColour);
        controlBar->ShowFeedback(kFeedbackWrong);
    }
    if (data_.Settings().auditoryFeedback) {
        Play(WrongPing(), false);
    }
    ShowResultFrames(false, clickedControl == TExpdImage);
    stateTime = std::max(timing_.wrongTime, WholeSeconds(WrongPing()));
    EntryDone();
    Repaint();
}

void TTavelkorShowExer::EnterResult() {
    HidePresentation();
    LMainInfo->Hide();
    LResultWord->Hide();
    const bool correct = currentTask.IsCorrect();
    const bool visual = data_.Settings().visualFeedback;
    if (correct) {
        if (visual) {
            ShowResultWord("DOBRZE", kCorrectWordColour);
            controlBar->ShowFeedback(kFeedbackCorrect);
        }
        if (data_.Settings().auditoryFeedback) {
            Play(kCorrectPing, false);
        }
        stateTime = std::max(timing_.resultTime, WholeSeconds(kCorrectPing));
    } else {
        // "analiza": the correct picture blinks while the task's recording plays
        // again, and the patient may hear it as often as wanted.
        BReplay->SetEnabled(true);
        blinkOn = true;
        TimerTics->SetEnabled(true);
        if (!questionRecording.IsEmpty()) {
            Play(questionRecording, false);
        }
        stateTime =
            static_cast<float>(data_.container.RecordingLengthByName(questionRecording)) + timing_.resultTime;
    }
    state = stResult;
    ShowTask();
    if (currentTask.showPresentationText != 0 && !(correct && visual)) {
        ShowPresentationAsMarked();
    } else {
        HidePresentation();
    }
    ShowResultFrames(true, false);
    OnClick = [this](TComponent* sender) { ImageClick(sender); };
    EntryDone();
}

void TTavelkorShowExer::EnterPause() {
    savedState = state;
    ClearScreen();
    ShowMainMessage("PAUZA", ClientHeight() / 3);
    TRN_RESULTS results;
    data_.GetResults(results);
    summaryPanel->Fill(results, data_.TrainingTimeLimit());
    summaryPanel->BringToFront();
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
    switch (savedState) {
    case stInstruction:
        EnterInstruction();
        break;
    case stPictures:
        EnterPictures();
        break;
    case stPresentation:
    case stRecording:
        EnterPresentation();
        break;
    case stAnswer:
        EnterAnswer();
        break;
    case stTimeExpired:
    case stWrong:
        // The pause cleared the board; the feedback is given on it again.
        state = savedState;
        ShowPictures();
        if (savedState == stWrong) {
            EnterWrong();
        } else {
            EnterTimeExpired();
        }
        break;
    case stResult:
        EnterResult();
        break;
    default:
        EnterNextTask();
        break;
    }
}

void TTavelkorShowExer::ShowEndMessage(const AnsiString& text) {
    ClearScreen();
    ShowMainMessage(text, ClientHeight() / 3);
    state = stEnd;
    stateTime = TaskTiming::messageTime;
    Timer->SetEnabled(true);
    OnClick = [this](TComponent* sender) { ImageClick(sender); };
    if (controlBar != nullptr) {
        controlBar->ShowFeedback(kFeedbackBlank);
    }
    EntryDone();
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
    if (data_.NextTask(currentTask) == 0) {
        ShowEndMessage("KONIEC TRENINGU");
        return false;
    }
    SngQuest& task = currentTask;
    ArrangeBoard(static_cast<int>(task.pictureFiles.size() + task.distractors.size()));
    task.chosenPosition = boardInRow_ ? 3 : 1;
    if (trainingTimeLeft) {
        task.trainingLeft = *trainingTimeLeft;
    }
    const bool gapTask = ExerciseTexts::IsGapTask(task);
    presentationText = ExerciseTexts::PresentationText(task, data_.Settings().startLevel);
    for (TLabel* line : presentationLines) {
        line->SetCaption(AnsiString());
    }
    layout_->SizeResultWord();
    layout_->LayOutPresentation(CurrentLayoutInput());
    LMainInfo->Hide();
    LMainInfo->SetCaption(task.question);
    CentreIn(LMainInfo, ClientWidth());
    questionRecording = task.recording1;
    secondRecording = task.recording2;
    board_->Load(task, gapTask, data_.Settings().startLevel);
    board_->ResetFrames();
    layout_->LayOutCaptions(CurrentLayoutInput());
    for (int slot = pictureCount; slot < kSlots; ++slot) {
        board_->HideSlot(slot);
    }
    CentreIn(LResultWord, ClientWidth());
    BReplay->SetEnabled(false);
    LResultWord->Hide();
    ToFront(LResultWord);
    OnClick = nullptr;
    Timer->SetEnabled(true);
    return true;
}

// The row of three holds no more than three pictures: a board of more is laid
// out in the grid, where every picture has its place.
void TTavelkorShowExer::ArrangeBoard(int pictures) {
    const int count = std::min(pictures, static_cast<int>(kSlots));
    const bool row = ThreePictures() && count <= 3;
    if (ThreePictures() && !row && !overfullBoardTold_) {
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
    ShowPictures();
    ShowPresentationByKind();
    if (LMainInfo->Visible()) {
        ToFront(LMainInfo);
        Repaint();
    } else {
        ToBack(LMainInfo);
    }
}

// Restacking repaints every control on the window, the stretched pictures
// among them, so a label already in its place is left there.
void TTavelkorShowExer::ToFront(TControl* control) {
    for (int i = ControlCount() - 1; i >= 0; --i) {
        if (Controls(i)->IsGraphic()) {
            if (Controls(i) != control) {
                control->BringToFront();
            }
            return;
        }
    }
}

void TTavelkorShowExer::ToBack(TControl* control) {
    if (ControlCount() > 0 && Controls(0) != control) {
        control->SendToBack();
    }
}

void TTavelkorShowExer::ShowPictures() {
    const bool answered =
        state == stAnswered || state == stWrong || state == stTimeExpired || state == stResult;
    board_->Show(currentTask, ElementSlots(), answered);
}

void TTavelkorShowExer::ShowPresentationByKind() {
    const bool presenting = state == stPresentation;
    const bool answering = state == stAnswer;
    switch (currentTask.kind) {
    case 1:
        if (presenting || answering) {
            ShowPresentationAsMarked();
        }
        LMainInfo->Hide();
        break;
    case 2:
        if (presenting || answering) {
            ShowPresentationAsMarked();
        }
        if (!presenting) {
            LMainInfo->Hide();
        }
        if (!presenting && !answering) {
            HidePresentation();
        }
        break;
    case 3:
        if (presenting) {
            ShowPresentationAsMarked();
        } else if (answering) {
            ShowSpokenQuestion();
        } else {
            HidePresentation();
            LMainInfo->Hide();
        }
        break;
    default:
        if ((presenting || answering) && currentTask.showPresentationText != 0) {
            ShowPresentationAsMarked();
        } else {
            HidePresentation();
        }
        LMainInfo->Hide();
        break;
    }
}

// A choice of two asks its question in writing and aloud once the answer is awaited.
void TTavelkorShowExer::ShowSpokenQuestion() {
    if (currentTask.showPresentationText != 0) {
        LMainInfo->SetTop(ShPresentation->Top() + ShPresentation->Height() + 20);
        ShowPresentationAsMarked();
    } else {
        const TLabel* caption = captionSlots[0];
        LMainInfo->SetTop(caption->Top() + caption->Height() + LMainInfo->Height());
        HidePresentation();
    }
    layout_->FitMainLabel();
    LMainInfo->Show();
    Play(kSilence, true);
    Play(ExerciseTexts::SpokenQuestionFile(currentTask.question), false);
}

void TTavelkorShowExer::ShowPresentationAsMarked() {
    if (currentTask.showPresentationText == 0) {
        HidePresentation();
        return;
    }
    for (int i = 0; i < ElementSlots(); ++i) {
        TLabel* line = presentationLines[static_cast<std::size_t>(i)];
        line->SetVisible(!line->Caption().IsEmpty());
    }
    ShPresentation->Show();
    LMainInfo->Hide();
}

void TTavelkorShowExer::HidePresentation() {
    for (TLabel* line : presentationLines) {
        line->Hide();
    }
    ShPresentation->Hide();
}

void TTavelkorShowExer::ClearScreen() {
    PlaySound(nullptr, 0, SND_SYNC);
    StopBlinking();
    for (int slot = 0; slot < ElementSlots(); ++slot) {
        board_->HideSlot(slot);
    }
    LResultWord->Hide();
    ReplayOff();
    HidePresentation();
    LMainInfo->Hide();
}

void TTavelkorShowExer::ShowMainMessage(const AnsiString& text, int top) {
    LMainInfo->SetCaption(text);
    LMainInfo->Font()->SetSize(MainFontSize());
    CentreIn(LMainInfo, ClientWidth());
    LMainInfo->SetTop(top);
    LMainInfo->Show();
}

void TTavelkorShowExer::ShowResultWord(const AnsiString& text, TColor color) {
    LResultWord->SetCaption(text);
    LResultWord->Font()->SetColor(color);
    layout_->SizeResultWord();
    LResultWord->SetTop(BarTop() + 10);
    LResultWord->Show();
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
    const InputCommand command = PatientInput::FromClick(state);
    if (command.kind == InputCommand::Kind::AnswerClick) {
        AnswerClick(sender);
    } else {
        RunCommand(command);
    }
    OnClick = [this](TComponent* clicked) { ImageClick(clicked); };
}

void TTavelkorShowExer::AnswerClick(TComponent* sender) {
    if (sender == this) {
        return; // the window's background is no picture
    }
    const int clicked = board_->SlotOf(sender, ElementSlots());
    SelectSlot(clicked > 0 ? clicked : currentTask.chosenPosition);
    if (sender == TExpdImage) {
        currentTask.chosenPosition = 0;
    }
    clickedControl = sender;
    RecordAnswer();
    EnterAnswered();
}

// The click after a time-out moves the board on; the data module counts
// nothing for it.
void TTavelkorShowExer::RecordAnswer() {
    currentTask.timeoutClick = timeoutClick ? 1 : 0;
    data_.RecordAnswer(currentTask);
    currentTask.timeoutClick = 0;
    timeoutClick = false;
}

void TTavelkorShowExer::TimeOut() {
    clickedControl = TExpdImage;
    currentTask.chosenPosition = 0;
    RecordAnswer();
    EnterTimeExpired();
    currentTask.reactionTime = 0.0F;
}

void TTavelkorShowExer::TimeExpiredDone() {
    state = stAnswer;
    timeoutClick = true;
    ClickCorrectPicture();
    timeoutClick = false;
    ClearScreen();
    EnterNextTask();
}

void TTavelkorShowExer::ClickCorrectPicture() {
    const int correct = currentTask.correctPosition;
    if (correct >= 1 && correct <= kSlots) {
        ImageClick(pictureSlots[static_cast<std::size_t>(correct - 1)]);
    }
}

// The correct answer is recorded and taken back from the count of correct
// answers. When that answer closed the episode, it stays in the closed
// record: the new episode has counted nothing yet. A task without a correct
// picture on the board (a content line that names none) records nothing, so
// nothing is taken back.
void TTavelkorShowExer::SkipTask() {
    TrainingLevel* record = currentTask.levelRecord;
    const int correctBefore = record != nullptr ? record->correct : 0;
    const std::size_t closedBefore = data_.levelRecords.size();
    data_.RecordSkip(currentTask);
    ClickCorrectPicture();
    ClearScreen();
    if (data_.levelRecords.size() == closedBefore && record != nullptr && record->correct > correctBefore) {
        --record->correct;
    }
    EnterNextTask();
}

void TTavelkorShowExer::AbortTraining() {
    summaryPanel->Hide();
    currentTask.aborted = 1;
    RecordAnswer();
    ShowEndMessage("KONIEC TRENINGU");
}

void TTavelkorShowExer::AnswerWithSlot(int slot) {
    ImageClick(pictureSlots[static_cast<std::size_t>(slot - 1)]);
}

void TTavelkorShowExer::SelectSlot(int slot) {
    int& selection = currentTask.chosenPosition;
    if (slot == selection) {
        return;
    }
    board_->ShowFrame(selection, false);
    selection = slot;
    if (slot > 0 && SelectionShown()) {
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
    SngQuest& task = currentTask;
    const bool inResult = state == stResult;
    if (task.extraPresentations <= 0 && !inResult) {
        return;
    }
    if (!inResult) {
        --task.extraPresentations;
    }
    ++task.replayCount;
    if (state == stAnswer) {
        task.responseLeft = static_cast<float>(task.responseLimit);
    }
    RefreshStatus();
    if (task.extraPresentations <= 0 && !inResult) {
        ReplayOff();
    }
    EnterPresentation();
}

// Once the patient has waited longer than the repeat delay, the recordings
// are played once more, at most once a task.
void TTavelkorShowExer::AutomaticReplayCheck() {
    if (currentTask.reactionTime <= static_cast<float>(data_.Settings().repeatDelay)) {
        return;
    }
    const bool due = data_.Settings().repeatOn && currentTask.repeatPending != 0;
    currentTask.repeatPending = 0;
    if (due) {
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
    const SelectionGrid grid(boardInRow_, pictureCount,
                             [this](int slot) { return board_->PictureShown(slot); });
    SelectSlot(grid.Move(currentTask.chosenPosition, arrow));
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
        trainingTimeLeft.reset();
        EnterNextTask();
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

// A recording the container lacks stays silent without a word: the resource
// check has listed the missing ones. One that is there but cannot be played
// is silent too, and told in the log.
void TTavelkorShowExer::Play(const AnsiString& name, bool synchronous) {
    if (PlayRecordingByName(data_.container, name, synchronous ? SND_SYNC : SND_ASYNC) == 0) {
        ReportUnusable("Nie można odtworzyć nagrania (nie WAV albo uszkodzone): "_a, name);
    }
}

// Once a training for each picture or recording, however often it comes up.
void TTavelkorShowExer::ReportUnusable(const AnsiString& what, const AnsiString& name) {
    if (reportedResources_.insert(std::string(name.View())).second) {
        WriteLog(kTavelkorLogName, what + name);
    }
}

float TTavelkorShowExer::WholeSeconds(const AnsiString& recording) const {
    return std::trunc(static_cast<float>(data_.container.RecordingLengthByName(recording)));
}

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

void TTavelkorShowExer::RefreshInfoRows() {
    TRN_RESULTS figures;
    data_.GetTimeFigures(figures);
    const TDateTime working = Now() - startTime - figures.pauseTime;
    controlBar->SetInfoText(2, TimeToStr(working));
    controlBar->SetInfoText(3, TimeToStr(data_.TrainingTimeLimit() - working));
    const AnsiString level = IntToStr(LevelFigure());
    controlBar->SetInfoText(4, level);
    controlBar->SetInfoText(7, level);
    if (const TrainingLevel* record = currentTask.levelRecord) {
        controlBar->SetInfoText(5, IntToStr(record->correct));
        controlBar->SetInfoText(6, IntToStr(record->incorrect));
    }
}

// The level row of the bar: the level, or the number of the category or structure.
int TTavelkorShowExer::LevelFigure() const {
    const TavelkorSettings& settings = data_.Settings();
    switch (settings.setCode) {
    case 1:
    case 2:
    case 3:
        return settings.category + 1;
    case 4:
        return settings.tfLevel;
    case 5:
        return settings.structure + 1;
    default:
        return settings.startLevel;
    }
}
