#include "TherapistMessages.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

const char* const kCaption = "kvr-host";

} // namespace

void TellTherapist(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, kCaption, text, QMessageBox::Ok, parent);
    box.setObjectName("Komunikat");
    box.exec();
}

int AskTherapist(QWidget* parent, const QString& question, const std::vector<QString>& answers) {
    QMessageBox box(QMessageBox::Question, kCaption, question, QMessageBox::NoButton, parent);
    box.setObjectName("Pytanie");
    std::vector<QPushButton*> buttons;
    for (const QString& answer : answers) {
        buttons.push_back(box.addButton(answer, QMessageBox::AcceptRole));
    }
    QPushButton* cancel = box.addButton("Anuluj", QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
    }
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? -1 : static_cast<int>(chosen - buttons.begin());
}

bool ConfirmWithTherapist(QWidget* parent, const QString& question, const QString& yes) {
    return AskTherapist(parent, question, {yes}) == 0;
}
