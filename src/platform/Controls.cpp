#include "Controls.h"

#include "ControlWidget.h"
#include "Forms.h"
#include "QtBridge.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <algorithm>

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    shift |= modifiers.testFlag(Qt::ShiftModifier) ? ssShift : 0u;
    shift |= modifiers.testFlag(Qt::AltModifier) ? ssAlt : 0u;
    shift |= modifiers.testFlag(Qt::ControlModifier) ? ssCtrl : 0u;
    shift |= buttons.testFlag(Qt::LeftButton) ? ssLeft : 0u;
    shift |= buttons.testFlag(Qt::RightButton) ? ssRight : 0u;
    shift |= buttons.testFlag(Qt::MiddleButton) ? ssMiddle : 0u;
    return shift;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

TForm* FormOf(TControl* control) {
    while (control != nullptr) {
        if (auto* form = dynamic_cast<TForm*>(control)) {
            return form;
        }
        control = control->Parent();
    }
    return nullptr;
}

// The outermost control: the window the control shows in.
TWinControl& RootOf(TWinControl& control) {
    TWinControl* root = &control;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return *root;
}

void Detach(QWidget* widget) {
    if (auto* link = dynamic_cast<kvr::ui::BridgeLink*>(widget)) {
        link->control = nullptr;
    }
}

} // namespace

// --- TControl ------------------------------------------------------------------

TControl::TControl(TComponent* owner, bool graphic) : TComponent(owner), graphic_(graphic) {
    kvr::ui::EnsureQtApplication();
    font_.OnChange = [this] {
        if (!inheritingFont_) {
            parentFont_ = false;
        }
        FontChanged();
        if (auto* self = dynamic_cast<TWinControl*>(this)) {
            for (int i = 0; i < self->ControlCount(); ++i) {
                self->Controls(i)->ParentFontChanged();
            }
        }
    };
}

TControl::~TControl() {
    Detach(widget_);
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    delete widget_;
}

void TControl::PlaceWidget() {
    const int inset = parent_ != nullptr ? parent_->ClientInset() : 0;
    widget_->setGeometry(left_ + inset, top_ + inset, width_, height_);
}

void TWinControl::PlaceControls() {
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->PlaceWidget();
    }
}

void TControl::AttachWidget(QWidget* widget) {
    widget_ = widget;
    PlaceWidget();
    widget_->hide();
    ApplyFontToWidget();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    widget_->setParent(parent_ != nullptr ? parent_->widget_ : nullptr);
    PlaceWidget();
    if (parent_ != nullptr) {
        parent_->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
    }
    ApplyVisibility();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    PlaceWidget();
    if (resized) {
        Resize();
    }
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    ApplyVisibility();
}

void TControl::ApplyVisibility() {
    widget_->setVisible(visible_ && parent_ != nullptr);
}

bool TControl::Showing() const {
    return widget_->isVisible();
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    widget_->setEnabled(enabled);
    widget_->update();
}

void TControl::SetCaption(const AnsiString& caption) {
    if (caption_ == caption) {
        return;
    }
    caption_ = caption;
    CaptionChanged();
    widget_->update();
}

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (parentFont_ && parent_ != nullptr) {
        inheritingFont_ = true;
        font_.Assign(parent_->font_);
        inheritingFont_ = false;
    }
}

void TControl::SetColor(TColor color) {
    parentColor_ = false;
    if (color_ != color) {
        color_ = color;
        ColorChanged();
    }
}

void TControl::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (parentColor_ && parent_ != nullptr && color_ != parent_->color_) {
        color_ = parent_->color_;
        ColorChanged();
    }
}

void TControl::ColorChanged() {
    ApplyColorToWidget();
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        for (int i = 0; i < self->ControlCount(); ++i) {
            self->Controls(i)->ParentColorChanged();
        }
    }
}

void TControl::ApplyColorToWidget() {
    if (widget_ == nullptr) {
        return;
    }
    widget_->update();
}

void TControl::FontChanged() {
    ApplyFontToWidget();
    if (graphic_ && widget_ != nullptr) {
        widget_->update();
    }
}

void TControl::ApplyFontToWidget() {
    // A graphic control draws its text with the component's font and colour
    // itself, so its widget never takes them: a label's font shrinks point by
    // point while the screen is laid out, and each font and palette set on a
    // widget goes through Qt's propagation and style.
    if (widget_ == nullptr || graphic_) {
        return;
    }
    widget_->setFont(kvr::ui::ToQFont(font_));
    widget_->setPalette(kvr::ui::WithTextColor(widget_->palette(), font_.Color()));
    widget_->update();
}

bool TControl::ShowHint() const {
    if (parentShowHint_ && parent_ != nullptr) {
        return parent_->ShowHint();
    }
    return showHint_;
}

void TControl::SetShowHint(bool showHint) {
    showHint_ = showHint;
    parentShowHint_ = false;
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (cursor == crDefault) {
        widget_->unsetCursor();
    } else {
        widget_->setCursor(kvr::ui::CursorShape(cursor));
    }
}

void TControl::BringToFront() {
    if (parent_ == nullptr) {
        widget_->raise();
        return;
    }
    auto& list = parent_->ListOf(this);
    const auto it = std::find(list.begin(), list.end(), this);
    std::rotate(it, it + 1, list.end());
    parent_->Restack();
}

void TControl::SendToBack() {
    if (parent_ == nullptr) {
        widget_->lower();
        return;
    }
    auto& list = parent_->ListOf(this);
    const auto it = std::find(list.begin(), list.end(), this);
    std::rotate(list.begin(), it, it + 1);
    parent_->Restack();
}

void TControl::Invalidate() {
    widget_->update();
}

void TControl::Repaint() {
    widget_->repaint();
}

void TControl::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TControl::DblClick() {
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, x, y);
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
}

void TControl::Resize() {
    if (OnResize) {
        OnResize(this);
    }
}

TCanvas* TControl::PaintCanvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        canvas_->Font()->Assign(font_);
    }
    return canvas_.get();
}

// --- TWinControl ---------------------------------------------------------------

TWinControl::~TWinControl() {
    Detach(Widget());
    while (ControlCount() > 0) {
        delete Controls(ControlCount() - 1);
    }
}

TControl* TWinControl::Controls(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < graphicChildren_.size() ? graphicChildren_[i] : windowedChildren_[i - graphicChildren_.size()];
}

std::vector<TControl*>& TWinControl::ListOf(const TControl* control) {
    return control->IsGraphic() ? graphicChildren_ : windowedChildren_;
}

void TWinControl::InsertControl(TControl* control) {
    ListOf(control).push_back(control);
    Restack();
}

void TWinControl::RemoveControl(TControl* control) {
    auto& list = ListOf(control);
    const auto it = std::find(list.begin(), list.end(), control);
    if (it != list.end()) {
        list.erase(it);
    }
}

void TWinControl::Restack() {
    for (TControl* control : graphicChildren_) {
        control->Widget()->raise();
    }
    for (TControl* control : windowedChildren_) {
        control->Widget()->raise();
    }
}

bool TWinControl::Focused() const {
    return Widget()->hasFocus();
}

void TWinControl::SetFocus() {
    Widget()->window()->activateWindow();
    Widget()->setFocus(Qt::OtherFocusReason);
}

TControl* TWinControl::ControlAtPos(int x, int y) const {
    const int inset = ClientInset();
    const QPoint at(x + inset, y + inset);
    if (!widget_->rect().contains(at)) {
        return nullptr;
    }
    for (QWidget* hit = widget_->childAt(at); hit != nullptr && hit != widget_; hit = hit->parentWidget()) {
        if (const auto* link = dynamic_cast<kvr::ui::BridgeLink*>(hit); link != nullptr && link->control) {
            return link->control;
        }
    }
    return const_cast<TWinControl*>(this);
}

void TWinControl::KeyDown(unsigned short& key, TShiftState shift) {
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TWinControl::KeyUp(unsigned short& key, TShiftState shift) {
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
}

void TWinControl::DoEnter() {
    if (OnEnter) {
        OnEnter(this);
    }
}

void TWinControl::DoExit() {
    if (OnExit) {
        OnExit(this);
    }
}

// --- Qt side -------------------------------------------------------------------

namespace kvr::ui {

QWidget* Access::Widget(const TControl& control) {
    return control.widget_;
}

int Access::ClientInset(const TWinControl& control) {
    return control.ClientInset();
}

void Access::MousePress(TControl& control, QMouseEvent& event) {
    control.pressed_ = event.button() == Qt::LeftButton;
    const QPoint at = event.position().toPoint();
    RunGuarded([&] {
        control.MouseDown(ButtonOf(event.button()), ShiftOf(event.modifiers(), event.buttons()), at.x(),
                          at.y());
    });
}

void Access::MouseRelease(TControl& control, QMouseEvent& event, bool clicks) {
    const QPoint at = event.position().toPoint();
    const bool click = clicks && control.pressed_ && event.button() == Qt::LeftButton &&
                       QRect(0, 0, control.width_, control.height_).contains(at);
    control.pressed_ = false;
    QPointer<QWidget> alive(control.widget_);
    if (click) {
        RunGuarded([&] { control.Click(); });
    }
    if (alive) {
        RunGuarded([&] {
            control.MouseUp(ButtonOf(event.button()), ShiftOf(event.modifiers(), event.buttons()), at.x(),
                            at.y());
        });
    }
}

void Access::MouseDouble(TControl& control, QMouseEvent& event) {
    control.pressed_ = event.button() == Qt::LeftButton;
    RunGuarded([&] { control.DblClick(); });
}

void Access::MouseMove(TControl& control, QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    RunGuarded([&] { control.MouseMove(ShiftOf(event.modifiers(), event.buttons()), at.x(), at.y()); });
}

bool Access::KeyPress(TControl& control, QKeyEvent& event) {
    auto* target = dynamic_cast<TWinControl*>(&control);
    if (target == nullptr) {
        return true;
    }
    TForm* form = FormOf(target);
    const bool preview = form != nullptr && form != target && form->KeyPreview();
    bool pass = true;
    RunGuarded([&] {
        unsigned short key = VirtualKey(event);
        const TShiftState shift = ShiftOf(event.modifiers(), Qt::NoButton);
        if (key != 0) {
            if (preview) {
                static_cast<TWinControl*>(form)->KeyDown(key, shift);
            }
            if (key != 0) {
                target->KeyDown(key, shift);
            }
            if (key != 0 && form != nullptr && form->DialogKey(key)) {
                key = 0;
            }
            if (key == 0) {
                pass = false;
                return;
            }
        }
        const AnsiString text = FromQString(event.text());
        if (text.Length() != 1) {
            return;
        }
        char ch = text.c_str()[0];
        if (preview) {
            static_cast<TWinControl*>(form)->KeyPress(ch);
        }
        if (ch != 0) {
            target->KeyPress(ch);
        }
        pass = ch != 0;
    });
    return pass;
}

void Access::KeyRelease(TControl& control, QKeyEvent& event) {
    auto* target = dynamic_cast<TWinControl*>(&control);
    if (target == nullptr || event.isAutoRepeat()) {
        return;
    }
    TForm* form = FormOf(target);
    RunGuarded([&] {
        unsigned short key = VirtualKey(event);
        const TShiftState shift = ShiftOf(event.modifiers(), Qt::NoButton);
        if (key == 0) {
            return;
        }
        if (form != nullptr && form != target && form->KeyPreview()) {
            static_cast<TWinControl*>(form)->KeyUp(key, shift);
        }
        if (key != 0) {
            target->KeyUp(key, shift);
        }
    });
}

TWinControl* Access::EnteredControl(TWinControl& root) {
    if (root.entered_) {
        return &root;
    }
    for (TControl* child : root.windowedChildren_) {
        if (TWinControl* entered = EnteredControl(*static_cast<TWinControl*>(child))) {
            return entered;
        }
    }
    return nullptr;
}

void Access::FocusIn(TControl& control, Qt::FocusReason) {
    auto* target = dynamic_cast<TWinControl*>(&control);
    if (target == nullptr || target->entered_) {
        return;
    }
    RunGuarded([&] {
        // The focus may come back to the window on another control than it
        // left (a click into the inactive window): that leaves the old one.
        if (TWinControl* previous = EnteredControl(RootOf(*target))) {
            previous->entered_ = false;
            previous->DoExit();
        }
        target->entered_ = true;
        target->DoEnter();
    });
}

void Access::FocusOut(TControl& control, Qt::FocusReason reason) {
    auto* target = dynamic_cast<TWinControl*>(&control);
    if (target == nullptr || !target->entered_) {
        return;
    }
    // A window being closed is left for good: that does leave the control.
    const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (away && !control.widget_->window()->isHidden()) {
        return;
    }
    target->entered_ = false;
    RunGuarded([&] { target->DoExit(); });
}

void Access::SyncWidget(TControl& control) {
    control.SyncWidget();
}

void Access::Paint(TControl& control, QWidget& widget) {
    QPainter painter(&widget);
    TCanvas* canvas = control.PaintCanvas();
    BeginPaint(*canvas, &painter);
    RunGuarded([&] { control.Paint(); });
    EndPaint(*canvas);
}

void Access::Resized(TControl& control, int width, int height) {
    if (width == control.width_ && height == control.height_) {
        return;
    }
    control.width_ = width;
    control.height_ = height;
    RunGuarded([&] { control.Resize(); });
}

void Access::Moved(TControl& control, int left, int top) {
    control.left_ = left;
    control.top_ = top;
}

void Access::CloseRequested(TControl& control) {
    if (auto* form = dynamic_cast<TForm*>(&control)) {
        RunGuarded([&] { form->Close(); });
    }
}

void Access::ToolTip(TControl& control, QHelpEvent& event) {
    if (control.ShowHint() && !control.Hint().IsEmpty()) {
        QToolTip::showText(event.globalPos(), ToQString(control.Hint()), control.widget_);
    } else {
        QToolTip::hideText();
    }
}

} // namespace kvr::ui

namespace kvr {

std::unique_ptr<TBitmap> Grab(const TControl& control) {
    auto bitmap = std::make_unique<TBitmap>();
    kvr::ui::Access::SetImage(*bitmap, kvr::ui::Access::Widget(control)->grab().toImage());
    return bitmap;
}

bool GrabToPng(const TControl& control, const std::filesystem::path& path) {
    return kvr::ui::Access::Widget(control)->grab().save(QString::fromStdString(path.string()), "PNG");
}

} // namespace kvr
