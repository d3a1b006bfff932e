#include "UiTesting.h"

#include "Forms.h"
#include "QtBridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWidget>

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

} // namespace kvr::uitest
