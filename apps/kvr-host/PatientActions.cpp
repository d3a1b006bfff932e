#include "PatientActions.h"

#include "HostSession.h"
#include "NoteDialog.h"
#include "PolishQuotes.h"
#include "TherapistMessages.h"
#include "Utf8.h"

#include <QInputDialog>

namespace {

QString QuotedName(const std::string& name) {
    return Utf8(Quoted(name));
}

} // namespace

PatientActions::PatientActions(HostSession& session, QWidget& parent) : session_(session), parent_(parent) {}

std::optional<long long> PatientActions::Patient() const {
    return session_.Store() != nullptr ? session_.PatientId() : std::nullopt;
}

bool PatientActions::Possible() const {
    return Patient() && !session_.Store()->ReadOnly();
}

bool PatientActions::Archived() const {
    const std::optional<long long> patient = Patient();
    return patient && session_.Store()->IsArchived(*patient);
}

std::string PatientActions::Note() const {
    const std::optional<long long> patient = Patient();
    return patient ? session_.Store()->Note(*patient) : std::string();
}

bool PatientActions::Confirm(const QString& question, const QString& yes) const {
    return ConfirmWithTherapist(&parent_, question, yes);
}

void PatientActions::TellRefused(const std::string& what) {
    session_.Tell("Nie można " + what + ": " + session_.Store()->LastError() + ".");
}

void PatientActions::AskRename() {
    const std::optional<long long> patient = Patient();
    if (!patient) {
        return;
    }
    const std::string name = session_.PatientName();
    QInputDialog dialog(&parent_);
    dialog.setObjectName("ZmianaNazwy");
    dialog.setWindowTitle("Zmiana nazwy pacjenta");
    dialog.setLabelText(QString("Nowe imię i nazwisko pacjenta %1:").arg(QuotedName(name)));
    dialog.setTextValue(Utf8(name));
    dialog.setOkButtonText("Dalej");
    dialog.setCancelButtonText("Anuluj");
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::string newName = dialog.textValue().trimmed().toStdString();
    if (newName.empty() || newName == name ||
        !Confirm(QString("Zmienić nazwę pacjenta %1 na %2?").arg(QuotedName(name), QuotedName(newName)),
                 "Zmień nazwę")) {
        return;
    }
    if (!session_.Store()->Rename(*patient, newName)) {
        TellRefused("zmienić nazwy pacjenta " + Quoted(name));
        return;
    }
    session_.SelectPatient(newName);
}

void PatientActions::AskArchive() {
    const std::optional<long long> patient = Patient();
    if (!patient) {
        return;
    }
    const bool archived = session_.Store()->IsArchived(*patient);
    const QString name = QuotedName(session_.PatientName());
    const bool agreed =
        archived
            ? Confirm(QString("Przywrócić pacjenta %1 z archiwum na listę pacjentów?").arg(name), "Przywróć")
            : Confirm(QString("Przenieść pacjenta %1 do archiwum?\n\nZniknie z listy pacjentów, ale jego "
                              "ustawienia, historia i notatka zostaną w bazie danych. Pokaże go znowu pole "
                              "„Pokaż zarchiwizowanych”, a stamtąd można go przywrócić.")
                          .arg(name),
                      "Przenieś do archiwum");
    if (agreed && !session_.Store()->SetArchived(*patient, !archived)) {
        TellRefused((archived ? "przywrócić z archiwum pacjenta " : "przenieść do archiwum pacjenta ") +
                    name.toStdString());
    }
}

void PatientActions::AskNote() {
    const std::optional<long long> patient = Patient();
    if (!patient) {
        return;
    }
    const std::string name = session_.PatientName();
    const QString note = Utf8(session_.Store()->Note(*patient));
    NoteDialog dialog(&parent_, Utf8(name), note);
    if (dialog.exec() != QDialog::Accepted || dialog.Note() == note ||
        !Confirm(QString("Zapisać zmienioną notatkę o pacjencie %1?").arg(QuotedName(name)), "Zapisz")) {
        return;
    }
    if (!session_.Store()->SetNote(*patient, dialog.Note().toStdString())) {
        TellRefused("zapisać notatki o pacjencie " + Quoted(name));
    }
}
