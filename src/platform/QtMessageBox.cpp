#include "QtMessageBox.h"

#include "Forms.h"
#include "QtBridge.h"
#include "core/ClockTimer.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageBox::Show(const MessageRecord& message) {
    kvr::ui::EnsureQtApplication();
    const bool error = message.kind == MessageKind::Error;
    const AnsiString& caption = message.caption.IsEmpty() ? Application->Title() : message.caption;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, kvr::ui::ToQString(caption),
                    kvr::ui::ToQString(message.text), error ? QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    const kvr::ClockTimer::NestedLoop nested;
    box.exec();
}
