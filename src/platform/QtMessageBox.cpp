#include "QtMessageBox.h"

#include "Forms.h"
#include "QtBridge.h"
#include "core/ClockTimer.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// The window the box stands over, as its child: a compositor may keep a
// full-screen window above every window but its own children. A modal window
// (the exercise window during a training) is the one the person sees, also
// where the desktop gives no window the keyboard.
QWidget* Over() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : QApplication::activeWindow();
}

} // namespace

AnsiString BoxTitle(const AnsiString& caption, const AnsiString& applicationTitle) {
    if (caption.IsEmpty() || applicationTitle.IsEmpty() || caption == applicationTitle) {
        return caption.IsEmpty() ? applicationTitle : caption;
    }
    return caption + " — "_a + applicationTitle;
}

void QtMessageBox::Show(const MessageRecord& message) {
    kvr::ui::EnsureQtApplication();
    const bool error = message.kind == MessageKind::Error;
    const AnsiString caption = BoxTitle(message.caption, Application->Title());
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, kvr::ui::ToQString(caption),
                    kvr::ui::ToQString(message.text), error ? QMessageBox::Cancel : QMessageBox::Ok, Over());
    box.setWindowModality(Qt::ApplicationModal);
    const kvr::ClockTimer::NestedLoop nested;
    box.exec();
}
