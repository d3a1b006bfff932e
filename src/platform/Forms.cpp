#include "Forms.h"

#include "ControlWidget.h"
#include "QtBridge.h"
#include "QtMessageBox.h"
#include "Sound.h"
#include "StdCtrls.h"
#include "core/ClockTimer.h"
#include "core/MessageService.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTouchEvent>
#include <QWindow>

#include <optional>
#include <utility>
#include <vector>

TApplication* Application = new TApplication();
TScreen* Screen = new TScreen();

namespace {

TButton* FindDialogButton(const TWinControl& container, bool wantDefault) {
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* control = container.Controls(i);
        if (!control->Visible() || !control->Enabled()) {
            continue;
        }
        if (auto* button = dynamic_cast<TButton*>(control)) {
            if (wantDefault ? button->Default() : button->Cancel()) {
                return button;
            }
        } else if (auto* inner = dynamic_cast<TWinControl*>(control)) {
            if (TButton* found = FindDialogButton(*inner, wantDefault)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Brings a top-level window before the others (the offscreen platform keeps
// no stacking of windows).
void BringForward(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window->raise();
    }
    window->activateWindow();
}

QRect AvailableScreen() {
    kvr::ui::EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QRect WholeScreen() {
    kvr::ui::EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 800, 600);
}

// The shown window the form belongs to: the first top-level form among its
// owners (the exercise window for its tempo dialog).
const TForm* OwningWindow(const TForm& form) {
    for (const TComponent* owner = form.Owner(); owner != nullptr; owner = owner->Owner()) {
        const auto* window = dynamic_cast<const TForm*>(owner);
        if (window != nullptr && window->Parent() == nullptr && window->Showing()) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

// --- TForm ---------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    AttachWidget(new kvr::ui::Bridged<QWidget>(*this, true));
    // Every form is asked about a touch first; one without OnTouch declines
    // it, and the toolkit then makes mouse events of it.
    Widget()->setAttribute(Qt::WA_AcceptTouchEvents);
    visible_ = false;
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    ApplyWindowFlags();
}

TForm::~TForm() {
    try {
        TForm::BeforeDestruction();
    } catch (...) {
        Application->HandleException();
    }
    if (Application->MainForm() == this) {
        Application->SetMainForm(nullptr);
    }
    if (modal_) {
        Application->Wake();
    }
}

void TForm::AfterConstruction() {
    if (OnCreate) {
        OnCreate(this);
    }
}

// OnDestroy runs once: handed out before it runs, so that the destructor finds
// none left.
void TForm::BeforeDestruction() {
    if (const TNotifyEvent onDestroy = std::exchange(OnDestroy, nullptr)) {
        onDestroy(this);
    }
}

void TForm::ApplyWindowFlags() {
    if (Parent() != nullptr) {
        return;
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (borderStyle_ == bsDialog) {
            flags |= Qt::Dialog;
        }
        if ((borderIcons_ & biSystemMenu) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if ((borderIcons_ & biMinimize) != 0 && borderStyle_ != bsDialog) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if ((borderIcons_ & biMaximize) != 0 && borderStyle_ != bsDialog) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    const bool shown = Widget()->isVisible();
    Widget()->setWindowFlags(flags);
    if (shown) {
        Widget()->show();
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    if (visible_ && Parent() == nullptr) {
        ShowWindow();
    }
}

void TForm::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) {
        FitToContents();
    }
}

void TForm::SetBorderWidth(int width) {
    borderWidth_ = width;
    PlaceControls();
    if (autoSize_) {
        FitToContents();
    }
}

void TForm::FitToContents() {
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* control = Controls(i);
        if (control->Visible()) {
            right = std::max(right, control->Left() + control->Width());
            bottom = std::max(bottom, control->Top() + control->Height());
        }
    }
    SetBounds(Left(), Top(), right + 2 * borderWidth_, bottom + 2 * borderWidth_);
}

void TForm::SetVisible(bool visible) {
    if (visible == visible_) {
        if (visible && Parent() == nullptr) {
            BringForward(Widget());
        }
        return;
    }
    visible_ = visible;
    if (visible) {
        if (OnShow) {
            OnShow(this);
        }
        if (visible_) {
            ShowWindow();
        }
        return;
    }
    Widget()->hide();
    if (OnHide) {
        OnHide(this);
    }
    if (modal_) {
        Application->Wake();
    }
}

void TForm::ShowWindow() {
    if (Parent() != nullptr) {
        Widget()->show();
        return;
    }
    if (autoSize_) {
        FitToContents();
    }
    Widget()->setWindowTitle(kvr::ui::ToQString(Caption()));
    StandOverOwner();
    const QRect screen = AvailableScreen();
    if (windowState_ == wsMaximized && borderStyle_ == bsNone) {
        // A borderless maximised window is meant to be the whole screen. A
        // window manager keeps its panels over a maximised window (a Wayland
        // shell always, as it tells a program nothing of where they are), so
        // the window asks for its full-screen state instead, everywhere.
        const QRect whole = WholeScreen();
        SetBounds(whole.left(), whole.top(), whole.width(), whole.height());
        Widget()->showFullScreen();
    } else if (windowState_ == wsMaximized) {
        SetBounds(screen.left(), screen.top(), screen.width(), screen.height());
        Widget()->showMaximized();
    } else if (windowState_ == wsMinimized) {
        Widget()->showMinimized();
    } else {
        if (position_ == poScreenCenter) {
            SetBounds(screen.left() + (screen.width() - Width()) / 2,
                      screen.top() + (screen.height() - Height()) / 2, Width(), Height());
        }
        Widget()->showNormal();
    }
    BringForward(Widget());
}

// A window the form's owner opens belongs to it: made a child of the owner's
// window, it stays above that one, which a desktop keeps above every other
// window but its own children when it is full-screen (a Wayland shell hides a
// dialog behind it otherwise).
void TForm::StandOverOwner() {
    const TForm* owner = OwningWindow(*this);
    Widget()->winId(); // the form's window, made now so that it can be given its place
    Widget()->windowHandle()->setTransientParent(owner != nullptr ? owner->Widget()->windowHandle()
                                                                  : nullptr);
}

void TForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    if (modal_ && result != mrNone) {
        Application->Wake();
    }
}

TModalResult TForm::ShowModal() {
    modalResult_ = mrNone;
    modal_ = true;
    Widget()->setWindowModality(Qt::ApplicationModal);
    TCloseAction action = caHide;
    try {
        action = RunModalLoop();
    } catch (...) {
        try {
            EndModal();
        } catch (...) {
            // The exception that ended the loop is the one that goes on.
        }
        throw;
    }
    EndModal();
    if (action == caFree) {
        Release();
    }
    return modalResult_;
}

TCloseAction TForm::RunModalLoop() {
    SetVisible(true);
    for (;;) {
        Application->RunUntil([this] { return modalResult_ != mrNone || !visible_; });
        if (!visible_ || Application->Terminated()) {
            modalResult_ = modalResult_ == mrNone ? mrCancel : modalResult_;
            return caHide;
        }
        TCloseAction action = caHide;
        if (CloseQuery()) {
            if (OnClose) {
                OnClose(this, action);
            }
            if (action != caNone) {
                return action;
            }
        }
        modalResult_ = mrNone;
    }
}

void TForm::EndModal() {
    modal_ = false;
    // The window goes and other windows take input again before any handler
    // runs; then the form is hidden as any form is (OnHide).
    Widget()->hide();
    Widget()->setWindowModality(Qt::NonModal);
    SetVisible(false);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(this, canClose);
    }
    return canClose;
}

void TForm::Close() {
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) {
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
}

bool TForm::DoClose(TCloseAction& action) {
    if (OnClose) {
        OnClose(this, action);
    }
    switch (action) {
    case caNone:
        return false;
    case caMinimize:
        Widget()->showMinimized();
        return true;
    case caHide:
        Hide();
        break;
    case caFree:
        Hide();
        Release();
        break;
    }
    if (Application->MainForm() == this) {
        Application->Terminate();
    }
    return true;
}

void TForm::Release() {
    QPointer<QWidget> alive(Widget());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive] {
            if (alive) {
                delete this;
            }
        },
        Qt::QueuedConnection);
}

bool TForm::DialogKey(unsigned short key) {
    if (key != VK_RETURN && key != VK_ESCAPE) {
        return false;
    }
    TButton* button = nullptr;
    if (key == VK_RETURN) {
        // Enter presses the focused button before the default one.
        auto* link = dynamic_cast<kvr::ui::BridgeLink*>(QApplication::focusWidget());
        button = link != nullptr ? dynamic_cast<TButton*>(link->control) : nullptr;
    }
    if (button == nullptr) {
        button = FindDialogButton(*this, key == VK_RETURN);
    }
    if (button == nullptr) {
        return false;
    }
    button->Click();
    return true;
}

void TForm::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, Width(), Height()));
}

// --- TApplication --------------------------------------------------------------

struct TApplication::Loops {
    std::vector<QEventLoop*> running;
    int frames = 0; // ProcessMessages calls in progress
    std::exception_ptr pending;
};

TApplication::TApplication() : TComponent(nullptr), loops_(std::make_unique<Loops>()) {}

TApplication::~TApplication() {
    // The forms go before anything of Qt might.
    while (ComponentCount() > 0) {
        delete Components(ComponentCount() - 1);
    }
}

void TApplication::Initialize() {
    kvr::OpenSoundEarly();
    kvr::ui::EnsureQtApplication();
    static QtMessageBox box;
    kvr::InstallMessageSink(&box);
}

void TApplication::Run() {
    terminated_ = false;
    while (!terminated_) {
        try {
            RunUntil([this] { return terminated_; });
        } catch (...) {
            HandleException();
        }
    }
}

void TApplication::RunUntil(const std::function<bool()>& done) {
    kvr::ui::EnsureQtApplication();
    const kvr::ClockTimer::NestedLoop nested;
    QEventLoop loop;
    loops_->running.push_back(&loop);
    while (!done() && !loops_->pending && !terminated_) {
        loop.exec();
    }
    loops_->running.pop_back();
    if (loops_->pending) {
        std::rethrow_exception(std::exchange(loops_->pending, nullptr));
    }
}

void TApplication::Wake() {
    if (!loops_->running.empty()) {
        loops_->running.back()->quit();
    }
}

void TApplication::ProcessMessages() {
    kvr::ui::EnsureQtApplication();
    const kvr::ClockTimer::NestedLoop nested;
    ++loops_->frames;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --loops_->frames;
    if (loops_->pending) {
        std::rethrow_exception(std::exchange(loops_->pending, nullptr));
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    for (QEventLoop* loop : loops_->running) {
        loop->quit();
    }
}

bool TApplication::Guarded(std::exception_ptr error) {
    if (loops_->running.empty() && loops_->frames == 0) {
        return false;
    }
    if (!loops_->pending) {
        loops_->pending = std::move(error);
    }
    Wake();
    return true;
}

void TApplication::HandleException() {
    try {
        throw;
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(AnsiString::FromUtf8(e.what()));
    } catch (...) {
        ShowException(AnsiString());
    }
}

void TApplication::ShowException(const AnsiString& message) {
    ErrorBox(message);
}

void kvr::ui::Access::Deliver(const std::function<void()>& send) {
    TApplication::Loops& loops = *Application->loops_;
    ++loops.frames;
    try {
        send();
    } catch (...) {
        --loops.frames;
        throw;
    }
    --loops.frames;
    if (loops.pending) {
        std::rethrow_exception(std::exchange(loops.pending, nullptr));
    }
}

void kvr::ui::Access::HandlerFailed(std::exception_ptr error) {
    if (!Application->Guarded(error)) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            Application->HandleException();
        }
    }
}

namespace {

std::optional<TTouchPhase> PhaseOf(QEventPoint::State state) {
    switch (state) {
    case QEventPoint::State::Pressed:
        return tpDown;
    case QEventPoint::State::Updated:
        return tpMove;
    case QEventPoint::State::Released:
        return tpUp;
    default:
        return std::nullopt; // a finger that stood still
    }
}

TForm* FormUnder(const TControl* control) {
    for (; control != nullptr; control = control->Parent()) {
        if (const auto* form = dynamic_cast<const TForm*>(control)) {
            return const_cast<TForm*>(form);
        }
    }
    return nullptr;
}

} // namespace

bool kvr::ui::Access::Touch(TControl& control, QTouchEvent& event) {
    auto* form = dynamic_cast<TForm*>(&control);
    if (form == nullptr || !form->OnTouch) {
        return false;
    }
    const int inset = form->ClientInset();
    const QPointer<QWidget> alive(form->widget_);
    if (event.type() == QEvent::TouchCancel) {
        if (form->touchPoint_ >= 0) {
            form->touchPoint_ = -1;
            RunGuarded([&] { form->OnTouch(form, {tpCancel, 0, 0}); });
        }
        return true;
    }
    for (const QEventPoint& point : event.points()) {
        std::optional<TTouchPhase> phase = PhaseOf(point.state());
        if (form->touchPoint_ < 0 && phase == tpDown) {
            form->touchPoint_ = point.id();
        } else if (point.id() != form->touchPoint_ || phase == tpDown) {
            continue;
        }
        if (!phase) {
            continue;
        }
        if (*phase == tpUp) {
            form->touchPoint_ = -1;
        }
        const QPoint at = point.position().toPoint() - QPoint(inset, inset);
        RunGuarded([&] { form->OnTouch(form, {*phase, at.x(), at.y()}); });
        if (!alive) {
            break;
        }
    }
    return true;
}

bool kvr::ui::Access::MouseFromTouch(const TControl& control, const QMouseEvent& event) {
    const bool fromTouch = event.source() != Qt::MouseEventNotSynthesized ||
                           (event.pointingDevice() != nullptr &&
                            event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen);
    if (!fromTouch) {
        return false;
    }
    const TForm* form = FormUnder(&control);
    return form != nullptr && static_cast<bool>(form->OnTouch);
}

// --- TScreen -------------------------------------------------------------------

int TScreen::Width() const {
    return WholeScreen().width();
}

int TScreen::Height() const {
    return WholeScreen().height();
}

int TScreen::PixelsPerInch() const {
    if (ppiOverride_ > 0) {
        return ppiOverride_;
    }
    kvr::ui::EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInch()) : 96;
}

void TScreen::SetCursor(TCursor cursor) {
    kvr::ui::EnsureQtApplication();
    cursor_ = cursor;
    if (overriding_) {
        QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
    }
    if (cursor != crDefault) {
        QGuiApplication::setOverrideCursor(QCursor(kvr::ui::CursorShape(cursor)));
        overriding_ = true;
    }
}
