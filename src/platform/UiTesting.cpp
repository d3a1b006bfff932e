#include "UiTesting.h"

#include "Forms.h"
#include "QtBridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <QtGui/qtestsupport_gui.h>

#include <stdexcept>
#include <string>

QT_BEGIN_NAMESPACE
// Qt's entry for mouse events as the window system reports them (its own test
// library drives windows through it): delivered at once, through the same hit
// testing, implicit grab and modal blocking as a real click.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace {

QString KeyText(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        return key >= 0x20 && key < 0x7F ? QString(QChar(key).toLower()) : QString();
    }
}

void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// The time stamp of the next click: a double-click interval after the last
// one, so that two clicks at one point never make a double click.
int NextClickTimestamp() {
    static int timestamp = 0;
    timestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    return timestamp;
}

// The window-system point of (x, y) of the window's client area, checked as
// a click's.
struct WindowPoint {
    QWindow* handle = nullptr;
    QPointF local;  // in the top-level window
    QPointF global; // on the screen
};

WindowPoint PointOf(TWinControl& window, int x, int y, const char* what) {
    QWidget* widget = kvr::ui::Access::Widget(window);
    QWindow* handle = widget->window()->windowHandle();
    if (!window.Showing() || handle == nullptr) {
        throw std::logic_error(std::string(what) + ": the window is not shown");
    }
    const int inset = kvr::ui::Access::ClientInset(window);
    const QPoint at(x + inset, y + inset);
    if (!widget->rect().contains(at)) {
        throw std::out_of_range(std::string(what) + ": the point lies outside the window");
    }
    const QPointF local = widget->mapTo(widget->window(), at);
    return {handle, local, handle->mapToGlobal(local)};
}

// One touch screen for the program's scripted fingers, known to the window
// system interface as a real one is.
const QPointingDevice* TouchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

void Touch(TWinControl& window, int x, int y, QEventPoint::State state, const char* what) {
    const WindowPoint point = PointOf(window, x, y, what);
    const QList<QEventPoint> points{QEventPoint(0, state, point.local, point.global)};
    kvr::ui::Access::Deliver([&] { qt_handleTouchEventv2(point.handle, TouchScreen(), points); });
}

} // namespace

namespace kvr::uitest {

void PressKey(TWinControl& target, std::string_view keyName, bool keypad) {
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromUtf8(keyName.data(), static_cast<qsizetype>(keyName.size())));
    const int key = sequence.isEmpty() ? Qt::Key_unknown : sequence[0].key();
    QWidget* widget = kvr::ui::Access::Widget(target);
    kvr::ui::Access::Deliver(
        [&] { SendKey(widget, key, keypad ? Qt::KeypadModifier : Qt::NoModifier, KeyText(key)); });
}

void Type(TWinControl& target, const AnsiString& text) {
    QWidget* widget = kvr::ui::Access::Widget(target);
    const QString unicode = kvr::ui::ToQString(text);
    kvr::ui::Access::Deliver([&] {
        for (const QChar ch : unicode) {
            const int key = ch.isLetterOrNumber() && ch.unicode() < 0x80
                                ? static_cast<int>(ch.toUpper().unicode())
                                : static_cast<int>(Qt::Key_unknown);
            SendKey(widget, key, Qt::NoModifier, QString(ch));
        }
    });
}

void ClickAt(TWinControl& window, int x, int y) {
    const WindowPoint point = PointOf(window, x, y, "ClickAt");
    const int timestamp = NextClickTimestamp();
    kvr::ui::Access::Deliver([&] {
        qt_handleMouseEvent(point.handle, point.local, point.global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, timestamp);
        qt_handleMouseEvent(point.handle, point.local, point.global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, timestamp);
    });
}

void TouchDown(TWinControl& window, int x, int y) {
    Touch(window, x, y, QEventPoint::State::Pressed, "TouchDown");
}

void TouchMove(TWinControl& window, int x, int y) {
    Touch(window, x, y, QEventPoint::State::Updated, "TouchMove");
}

void TouchUp(TWinControl& window, int x, int y) {
    Touch(window, x, y, QEventPoint::State::Released, "TouchUp");
}

void TapAt(TWinControl& window, int x, int y) {
    TouchDown(window, x, y);
    TouchUp(window, x, y);
}

void Click(TControl& control, int x, int y) {
    QWidget* widget = kvr::ui::Access::Widget(control);
    const QPointF local(x, y);
    const QPointF global = widget->mapToGlobal(local);
    kvr::ui::Access::Deliver([&] {
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    });
}

void Click(TControl& control) {
    Click(control, control.Width() / 2, control.Height() / 2);
}

void Post(std::function<void()> action) {
    kvr::ui::EnsureQtApplication();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [action = std::move(action)] { kvr::ui::RunGuarded(action); },
        Qt::QueuedConnection);
}

void Flush() {
    Application->ProcessMessages();
}

void StopPainting(TWinControl& window) {
    kvr::ui::Access::Widget(window)->setUpdatesEnabled(false);
}

} // namespace kvr::uitest
