#pragma once

// Private to src/platform: the Qt widget class behind each control. It hands
// every event to its control (through kvr::ui::Access) and stops there, so an
// event never reaches the control's parent a second time.

#include "QtBridge.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTouchEvent>
#include <QWidget>

#include <utility>

namespace kvr::ui {

// Links a widget to its control; cut before the control goes, so that events
// raised while widgets are torn down reach nobody.
class BridgeLink {
public:
    virtual ~BridgeLink() = default;
    TControl* control = nullptr;
};

// `custom`: the control paints itself and clicks on a mouse release inside
// it; otherwise the Qt class paints and reports clicks through its signals.
template <class Base> class Bridged final : public Base, public BridgeLink {
public:
    template <class... Args>
    Bridged(TControl& owner, bool custom, Args&&... args)
        : Base(std::forward<Args>(args)...), custom_(custom) {
        control = &owner;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QPointer<QWidget> alive(this);
        if (control) {
            Access::MousePress(*control, *event);
        }
        if (alive && !custom_) {
            Base::mousePressEvent(event);
        }
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPointer<QWidget> alive(this);
        if (!custom_) {
            Base::mouseReleaseEvent(event);
        }
        if (alive && control) {
            Access::MouseRelease(*control, *event, custom_);
        }
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QPointer<QWidget> alive(this);
        if (!custom_) {
            Base::mouseDoubleClickEvent(event);
        }
        if (alive && control) {
            Access::MouseDouble(*control, *event);
        }
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QPointer<QWidget> alive(this);
        if (!custom_) {
            Base::mouseMoveEvent(event);
        }
        if (alive && control) {
            Access::MouseMove(*control, *event);
        }
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override {
        QPointer<QWidget> alive(this);
        const bool pass = control == nullptr || Access::KeyPress(*control, *event);
        if (alive && pass && !custom_) {
            Base::keyPressEvent(event);
        }
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        QPointer<QWidget> alive(this);
        if (control) {
            Access::KeyRelease(*control, *event);
        }
        if (alive && !custom_) {
            Base::keyReleaseEvent(event);
        }
        event->accept();
    }
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        if (control) {
            Access::FocusIn(*control, event->reason());
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        if (control) {
            Access::FocusOut(*control, event->reason());
        }
    }
    void paintEvent(QPaintEvent* event) override {
        if (!custom_) {
            Base::paintEvent(event);
        } else if (control) {
            Access::Paint(*control, *this);
        }
    }
    // The control takes the widget's size, not the event's: when a Wayland
    // compositor answers a window's state with a size of its own, Qt may hand
    // the window's widget a resize event of the size it had asked for after
    // the widget has taken the compositor's, and none after that.
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        if (control) {
            Access::Resized(*control, this->width(), this->height());
        }
    }
    void moveEvent(QMoveEvent* event) override {
        Base::moveEvent(event);
        if (control && this->isWindow()) {
            Access::Moved(*control, this->x(), this->y());
        }
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (control) {
            Access::CloseRequested(*control);
        }
    }
    bool event(QEvent* event) override {
        if (IsTouchEvent(event->type())) {
            const bool taken =
                control != nullptr && Access::Touch(*control, *static_cast<QTouchEvent*>(event));
            event->setAccepted(taken);
            return taken;
        }
        if (IsMouseEvent(event->type()) && control != nullptr &&
            Access::MouseFromTouch(*control, *static_cast<QMouseEvent*>(event))) {
            event->accept();
            return true;
        }
        if (!this->isEnabled() && IsMouseEvent(event->type())) {
            // A disabled control swallows the mouse: Qt would pass what it
            // refuses on to the parent.
            event->accept();
            return true;
        }
        if (control && NeedsSync(event->type())) {
            Access::SyncWidget(*control);
        }
        if (event->type() == QEvent::ToolTip) {
            if (control) {
                Access::ToolTip(*control, *static_cast<QHelpEvent*>(event));
            }
            return true;
        }
        return Base::event(event);
    }

private:
    // The events before which the widget must show what the control holds.
    static bool NeedsSync(QEvent::Type type) {
        return type == QEvent::Show || type == QEvent::Paint || type == QEvent::KeyPress ||
               type == QEvent::MouseButtonPress || type == QEvent::FocusIn || type == QEvent::InputMethod;
    }
    static bool IsMouseEvent(QEvent::Type type) {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
               type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    }

    static bool IsTouchEvent(QEvent::Type type) {
        return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
               type == QEvent::TouchCancel;
    }

    bool custom_ = false;
};

} // namespace kvr::ui
