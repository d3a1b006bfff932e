#pragma once

#include "Controls.h"

#include <exception>
#include <functional>
#include <memory>

class TButton;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using enum TFormBorderStyle;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
enum class TPosition { poDesigned, poScreenCenter };
using enum TPosition;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;

// A finger on a touch screen: where it went down, where it moved, where it
// was lifted, or that the window system took the touch away (another window
// grabbed it); in the form's client coordinates.
enum class TTouchPhase { tpDown, tpMove, tpUp, tpCancel };
using enum TTouchPhase;
struct TTouchInfo {
    TTouchPhase phase = tpDown;
    int x = 0;
    int y = 0;
};
using TTouchEvent = std::function<void(TComponent* sender, const TTouchInfo& touch)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;

// A top-level window (or, given a parent, a window embedded in another).
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    // Runs OnDestroy first, while the form is still whole, unless
    // BeforeDestruction ran it; its exception goes to the application's
    // HandleException.
    ~TForm() override;
    // Runs OnCreate once construction is complete (see MakeComponent).
    void AfterConstruction() override;
    // Runs OnDestroy, whose exception goes on to the caller (see DestroyComponent).
    void BeforeDestruction() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TWindowState WindowState() const { return windowState_; }
    // Maximised and borderless, a form is the whole screen: it asks for the
    // window manager's full-screen state, which covers the desktop's panels.
    void SetWindowState(TWindowState state);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
    // Sizes the client area to the controls on it (plus the border width).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    // Shows the form (OnShow runs before the window appears).
    void SetVisible(bool visible) override;
    // Shows the form and runs a nested event loop until ModalResult is set
    // and the form agrees to close, or the form is hidden; returns the result.
    // The form is then hidden (OnHide runs) and other windows take input
    // again. An exception raised meanwhile by any handler ends the loop the
    // same way and comes out of here (the first one, if OnHide throws too);
    // the form can be shown modally again. It ends the loop without
    // OnCloseQuery and OnClose, and what the form started goes on: timers and
    // sounds are independent of forms. A caller that catches it stops them
    // (for instance through the form's own closing handlers, or Close) before
    // the form is shown again.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);
    // Asks OnCloseQuery, runs OnClose and hides (or frees) the form; a modal
    // form is ended with mrCancel instead, through the same questions.
    void Close();
    // Destroys the form once the current event has been handled.
    void Release();

    TCanvas* Canvas() { return PaintCanvas(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;
    // With a handler, a touch screen's finger on the form, or on any control
    // on it, comes here as touch: the first finger down, until it is lifted
    // (other fingers meanwhile are not told), and the mouse events that the
    // toolkit or the window system make of a touch reach no control of the
    // form. Without one, a touch acts as the mouse (the toolkit's emulation).
    TTouchEvent OnTouch;

protected:
    int ClientInset() const override { return borderWidth_; }
    void Paint() override;

private:
    friend struct kvr::ui::Access;

    // The nested loop of ShowModal: shows the form, then asks it to close
    // whenever a modal result is set; returns the close action.
    TCloseAction RunModalLoop();
    void EndModal();
    bool CloseQuery();
    // Runs OnClose and carries out its action; false when the form stays.
    bool DoClose(TCloseAction& action);
    void ApplyWindowFlags();
    void FitToContents();
    void ShowWindow();
    void StandOverOwner();
    // Enter and Esc for the form's default and cancel buttons.
    bool DialogKey(unsigned short key);

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDesigned;
    bool keyPreview_ = false;
    bool autoSize_ = false;
    int borderWidth_ = 0;
    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
    int touchPoint_ = -1; // the toolkit's id of the finger OnTouch follows; -1 none
};

// The application: the event loop, and what happens to exceptions that
// handlers raise while it runs.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Makes the application's message boxes real modal boxes, and starts
    // opening the audio device meanwhile.
    void Initialize();
    // Runs the event loop until Terminate or until the main form closes;
    // exceptions from handlers are shown and the loop goes on.
    void Run();
    // Handles the events that are waiting, then returns. An exception raised
    // by a handler meanwhile is raised again here.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }
    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }

    // Shows the exception being handled (call from a catch block).
    void HandleException();
    void ShowException(const AnsiString& message);

private:
    friend class TForm;
    friend struct kvr::ui::Access;
    struct Loops;

    // Runs nested event loops until `done` says so; raises again an exception
    // that a handler raised meanwhile.
    void RunUntil(const std::function<bool()>& done);
    // Ends the innermost loop so that it looks at its condition again.
    void Wake();
    bool Guarded(std::exception_ptr error);

    std::unique_ptr<Loops> loops_;
    TForm* mainForm_ = nullptr;
    AnsiString title_;
    bool terminated_ = false;
};

// The screen the application shows on.
class TScreen : public TComponent {
public:
    TScreen() : TComponent(nullptr) {}

    int Width() const;
    int Height() const;
    // The display's pixels per inch (96 unless it says otherwise); tests may
    // set another value, 0 goes back to the display's.
    int PixelsPerInch() const;
    void SetPixelsPerInch(int ppi) { ppiOverride_ = ppi; }
    // The cursor over the whole application; crDefault lets controls show
    // their own, crNone hides it everywhere.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

private:
    int ppiOverride_ = 0;
    TCursor cursor_ = crDefault;
    bool overriding_ = false;
};

// The process's application and screen. A module loaded into a host saves
// these, installs the host's objects and puts its own back when it unloads.
extern TApplication* Application;
extern TScreen* Screen;
