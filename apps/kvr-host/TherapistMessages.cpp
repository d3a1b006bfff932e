#include "TherapistMessages.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

QString BoxTitle(const QString& what) {
    return what + " — Kelvorium";
}

void TellTherapist(QWidget* parent, const QString& text, Tone tone) {
    const bool warning = tone == Tone::Warning;
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information,
                    BoxTitle(warning ? "Uwaga" : "Komunikat"), text, QMessageBox::Ok, parent);
    box.setObjectName("Komunikat");
    box.exec();
}

bool OfferTherapist(QWidget* parent, const QString& text, const QString& action) {
    QMessageBox box(QMessageBox::Information, BoxTitle("Komunikat"), text, QMessageBox::NoButton, parent);
    box.setObjectName("Komunikat");
    QPushButton* chosen = box.addButton(action, QMessageBox::ActionRole);
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    return box.clickedButton() == chosen;
}

int AskTherapist(QWidget* parent, const QString& question, const std::vector<QString>& answers) {
    QMessageBox box(QMessageBox::Question, BoxTitle("Pytanie"), question, QMessageBox::NoButton, parent);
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
