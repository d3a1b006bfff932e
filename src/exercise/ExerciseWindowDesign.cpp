#include "exercise/ExerciseWindowDesign.h"

#include "controlbar/ControlPanel.h"
#include "controlbar/InfoPanel.h"
#include "exercise/TavelkorShowExer.h"
#include "exercise/TrainingTick.h"
#include "platform/Graphics.h"
#include "platform/core/SysUtils.h"
#include "settings/TavelkorPanelForm.h"
#include "training/TavelkorData.h"

namespace ExerciseWindowDesign {

namespace {

constexpr TColor kWindowColour = 10801789;       // RGB (125, 210, 164)
constexpr TColor kPresentationColour = 15268349; // RGB (253, 249, 232)
constexpr TColor kResultWordColour = 24612;      // RGB (36, 96, 0)
constexpr int kBlinkMs = 350;
constexpr int kTouchHoldCheckMs = 100;
constexpr int kSlots = TTavelkorShowExer::kSlots;
constexpr int kBarLayoutKind = 10;
constexpr int kBarFeedbackBlank = 5;

void SetArial(TFont* font, int pixels, bool bold) {
    font->SetName("Arial");
    font->SetHeight(pixels);
    font->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
}

AnsiString Numbered(const char* name, std::size_t i) {
    return name + IntToStr(static_cast<int>(i) + 1);
}

// A control of the window, named and shown on `parent`.
template <typename T> T* Make(TTavelkorShowExer& window, const AnsiString& name, TWinControl* parent) {
    auto* control = new T(&window);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}

template <typename T> T* Make(TTavelkorShowExer& window, const AnsiString& name) {
    return Make<T>(window, name, &window);
}

// The window's and its diagnostic controls' keys go to its key commands.
void PassKeysThrough(TTavelkorShowExer& window, TWinControl* control) {
    control->OnKeyDown = [&window](TComponent* sender, unsigned short& key, TShiftState shift) {
        window.FormKeyDownPassThrough(sender, key, shift);
    };
    control->OnKeyPress = [&window](TComponent* sender, char& key) {
        window.FormKeyPressPassThrough(sender, key);
    };
}

TNotifyEvent ToImageClick(TTavelkorShowExer& window) {
    return [&window](TComponent* sender) { window.ImageClick(sender); };
}

// The texts lie on the window: a click on them is a click on the window
// (which goes on from the instruction, the result or the end).
void PassClicksToWindow(TTavelkorShowExer& window, TControl* text) {
    text->OnClick = [&window](TComponent*) {
        if (window.OnClick) {
            window.OnClick(&window);
        }
    };
}

void DesignForm(TTavelkorShowExer& w) {
    w.SetName("TavelkorShowExer");
    w.SetBorderStyle(bsNone);
    w.SetWindowState(wsMaximized);
    w.SetColor(kWindowColour);
    w.Font()->SetName("MS Sans Serif");
    w.Font()->SetHeight(11);
}

// The slot controls in the order they lie on each other: frames behind the
// borders behind the pictures, then the captions, the presentation box and
// its lines, the main label and the feedback word. They are all hidden until
// a task shows them.
void CreateSlots(TTavelkorShowExer& w) {
    for (std::size_t i = 0; i < kSlots; ++i) {
        TShape* frame = w.frameSlots[i] = Make<TShape>(w, Numbered("ShFrame", i));
        frame->Brush()->SetColor(kWindowColour);
        frame->Pen()->SetColor(clYellow);
        frame->Pen()->SetWidth(14);
        frame->Hide();
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        TShape* border = w.borderSlots[i] = Make<TShape>(w, Numbered("ShImgFram", i));
        border->Brush()->SetStyle(bsClear);
        border->Pen()->SetColor(clGreen);
        border->Pen()->SetWidth(6);
        border->Hide();
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        TImage* picture = w.pictureSlots[i] = Make<TImage>(w, Numbered("AnsImage", i));
        picture->SetStretch(true);
        picture->Hide();
        picture->OnClick = ToImageClick(w);
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        TLabel* caption = w.captionSlots[i] = Make<TLabel>(w, Numbered("LWord", i));
        SetArial(caption->Font(), 32, true);
        caption->SetTransparent(true);
        caption->Hide();
    }
    w.ShPresentation = Make<TShape>(w, "ShPresentation");
    w.ShPresentation->Brush()->SetColor(kPresentationColour);
    w.ShPresentation->Pen()->SetColor(clGreen);
    w.ShPresentation->Pen()->SetWidth(8);
    w.ShPresentation->Hide();
    PassClicksToWindow(w, w.ShPresentation);
    for (std::size_t i = 0; i < kSlots; ++i) {
        TLabel* line = w.presentationLines[i] = Make<TLabel>(w, Numbered("LPresentation", i));
        SetArial(line->Font(), 32, true);
        line->SetColor(kPresentationColour);
        line->Hide();
        PassClicksToWindow(w, line);
    }
    w.LMainInfo = Make<TLabel>(w, "LMainInfo");
    SetArial(w.LMainInfo->Font(), 32, false);
    w.LMainInfo->Hide();
    PassClicksToWindow(w, w.LMainInfo);
    w.LResultWord = Make<TLabel>(w, "LResultWord");
    SetArial(w.LResultWord->Font(), 35, true);
    w.LResultWord->Font()->SetColor(kResultWordColour);
    w.LResultWord->SetTransparent(true);
    w.LResultWord->Hide();
    w.TExpdImage = Make<TImage>(w, "TExpdImage");
    w.TExpdImage->Hide();
    w.TExpdImage->OnClick = ToImageClick(w);
}

TEdit* AddReadOut(TTavelkorShowExer& w, const char* name, int left) {
    auto* edit = Make<TEdit>(w, name, w.Panel1);
    edit->SetBounds(left, 4, 56, 21);
    edit->SetEnabled(false);
    PassKeysThrough(w, edit);
    return edit;
}

TButton* AddButton(TTavelkorShowExer& w, const char* name, const AnsiString& caption, int left,
                   void (TTavelkorShowExer::*onClick)(TComponent*)) {
    auto* button = Make<TButton>(w, name, w.Panel1);
    button->SetBounds(left, 4, 76, 25);
    button->SetCaption(caption);
    button->OnClick = [&w, onClick](TComponent* sender) { (w.*onClick)(sender); };
    PassKeysThrough(w, button);
    return button;
}

// The developers' panel: its read-outs follow every status refresh, and its
// replay button's enabled state is the replay switch. It is never shown.
void CreateDiagnosticPanel(TTavelkorShowExer& w) {
    w.Panel1 = Make<TPanel>(w, "Panel1");
    w.Panel1->SetBounds(0, 0, 700, 33);
    w.Panel1->Hide();
    w.EQTime = AddReadOut(w, "EQTime", 4);
    w.ESTime = AddReadOut(w, "ESTime", 64);
    w.EGeneralTimer = AddReadOut(w, "EGeneralTimer", 124);
    w.EState = AddReadOut(w, "EState", 184);
    w.BReplay = AddButton(w, "BReplay", "Powtórz"_a, 244, &TTavelkorShowExer::BReplayClick);
    w.BZamknij = AddButton(w, "BZamknij", "Zamknij", 324, &TTavelkorShowExer::BZamknijClick);
    w.BEditInfo = AddButton(w, "BEditInfo", "Edytuj", 404, &TTavelkorShowExer::BEditInfoClick);
    w.BNextQuestion = AddButton(w, "BNextQuestion", "+", 484, &TTavelkorShowExer::BNextQuestionClick);
    w.BNextError = AddButton(w, "BNextError", "nast. błąd"_a, 564, &TTavelkorShowExer::BNextErrorClick);
}

TTimer* AddTimer(TTavelkorShowExer& w, const char* name, int intervalMs,
                 void (TTavelkorShowExer::*onTimer)(TComponent*)) {
    auto* timer = new TTimer(&w);
    timer->SetName(name);
    timer->SetEnabled(false);
    timer->SetInterval(intervalMs);
    timer->OnTimer = [&w, onTimer](TComponent* sender) { (w.*onTimer)(sender); };
    return timer;
}

void BindFormEvents(TTavelkorShowExer& w) {
    w.OnCreate = [&w](TComponent* sender) { w.FormCreate(sender); };
    w.OnShow = [&w](TComponent* sender) { w.FormShow(sender); };
    w.OnClose = [&w](TComponent* sender, TCloseAction& action) { w.FormClose(sender, action); };
    w.OnCloseQuery = [&w](TComponent* sender, bool& canClose) { w.FormCloseQuery(sender, canClose); };
    w.OnResize = [&w](TComponent* sender) { w.FormResize(sender); };
    PassKeysThrough(w, &w);
    w.OnKeyUp = [&w](TComponent* sender, unsigned short& key, TShiftState shift) {
        w.FormKeyUp(sender, key, shift);
    };
    w.OnClick = ToImageClick(w);
    w.OnTouch = [&w](TComponent* sender, const TTouchInfo& touch) { w.FormTouch(sender, touch); };
}

bool ResponseClockOn(const TTavelkorData& data) {
    const TTavelkorPanelForm* window = data.settingsWindow;
    return window != nullptr ? window->CkCzasReakcji->Checked() : data.Settings().responseLimitOn;
}

bool ReplaySymbolOn(const TTavelkorData& data) {
    const TTavelkorPanelForm* window = data.settingsWindow;
    const int extra =
        window != nullptr ? StrToIntDef(window->ELiczbaPowtPrez->Text(), 0) : data.Settings().extraCount;
    return extra > 0;
}

} // namespace

ExerciseScreen Create(TTavelkorShowExer& window) {
    DesignForm(window);
    CreateSlots(window);
    CreateDiagnosticPanel(window);
    window.Timer = AddTimer(window, "Timer", TrainingTick::kIntervalMs, &TTavelkorShowExer::TimerTimer);
    window.TimerTics = AddTimer(window, "TimerTics", kBlinkMs, &TTavelkorShowExer::TimerTicsTimer);
    window.TimerTouch =
        AddTimer(window, "TimerTouch", kTouchHoldCheckMs, &TTavelkorShowExer::TimerTouchTimer);
    window.summaryPanel = new InfoPanel(&window);
    window.summaryPanel->Hide();
    BindFormEvents(window);
    return {&window,
            window.pictureSlots,
            window.frameSlots,
            window.borderSlots,
            window.captionSlots,
            window.presentationLines,
            window.ShPresentation,
            window.LMainInfo,
            window.LResultWord};
}

void BuildControlBar(TTavelkorShowExer& window, const std::filesystem::path& containerPath,
                     const TTavelkorData& data) {
    delete window.controlBar;
    ControlPanel* bar = window.controlBar = new ControlPanel(&window, containerPath);
    bar->SetName("ControlPanel");
    bar->Hide();
    bar->SetParent(&window);
    const int barHeight = window.ClientHeight() / 8;
    bar->SetBounds(0, window.ClientHeight() - barHeight, window.ClientWidth(), barHeight);
    bar->SetInfoMode(data.Settings().infoMode);
    const bool replay = ReplaySymbolOn(data);
    const bool clock = ResponseClockOn(data);
    const int sidePercent = replay && clock ? 50 : (replay || clock ? 40 : 30);
    bar->BuildLayout(kBarLayoutKind, replay, clock, sidePercent, true, true);
    for (const char* hidden : {"PTak", "PNie", "PGotowe"}) {
        bar->SetButtonVisible(hidden, false);
    }
    bar->ShowFeedback(kBarFeedbackBlank);
    bar->SetCursorAll(window.Cursor());
    bar->SetInfoText(1, kTavelkorCode);
    bar->SetButtonColor(clWhite);
    bar->SetButtonFontColor(clRed);
    bar->SetButtonFrameWidth(3);
    bar->Show();
    bar->SetClickHandler(ControlPanel::kReplaySymbol, [&window](TComponent* sender) {
        if (window.BReplay->Enabled()) {
            window.BReplayClick(sender);
        }
    });
}

} // namespace ExerciseWindowDesign
