#include "DialogAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>

#include <gtest/gtest.h>

namespace kvrtest {

DialogAnswers::DialogAnswers() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
}

DialogAnswers::~DialogAnswers() {
    EXPECT_TRUE(unexpected_.empty()) << "dialogs nobody answered: " << unexpected_.join(" | ").toStdString();
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " dialogs did not come";
}

void DialogAnswers::Then(Answer answer) {
    answers_.push_back(std::move(answer));
    Watch();
}

void DialogAnswers::Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == last_ || qobject_cast<QProgressDialog*>(dialog) != nullptr) {
        return; // a modal window may be no dialog, and a progress bar asks nothing
    }
    last_ = dialog;
    if (answers_.empty()) {
        const auto* box = qobject_cast<QMessageBox*>(dialog);
        unexpected_ << (box != nullptr ? box->text() : dialog->windowTitle());
        dialog->reject();
        return;
    }
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    answer(*dialog);
}

void Click(QDialog& dialog, const QString& caption) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (QString(button->text()).remove('&') == caption) { // a mnemonic's mark is no part of it
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString() << " in " << dialog.windowTitle().toStdString();
    dialog.reject();
}

} // namespace kvrtest
