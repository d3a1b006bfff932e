#include "PatientActions.h"

#include "HostSession.h"
#include "ItemSetsDialog.h"
#include "NoteDialog.h"
#include "PolishQuotes.h"
#include "TherapistMessages.h"
#include "Utf8.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

namespace {

QString QuotedName(const std::string& name) {
    return Utf8(Quoted(name));
}

// The therapy's last day as the therapist chooses it: a day, nothing (the
// therapy goes on) or no answer at all (cancelled).
std::optional<std::optional<std::string>> AskEndDay(QWidget& parent, const QString& name,
                                                    const std::optional<std::string>& end) {
    QDialog dialog(&parent);
    dialog.setObjectName("KoniecTerapii");
    dialog.setWindowTitle("Zakończenie terapii");
    auto* layout = new QFormLayout(&dialog);
    auto* told =
        new QLabel(QString("Ostatni dzień terapii pacjenta %1. Sesje próbne po tym dniu są sesjami po "
                           "terapii: pokazują, czy efekt się utrzymuje. Program przypomni o nich 4 "
                           "i 12 tygodni po zakończeniu.")
                       .arg(name),
                   &dialog);
    told->setWordWrap(true);
    auto* day =
        new QDateEdit(end ? QDate::fromString(Utf8(*end), Qt::ISODate) : QDate::currentDate(), &dialog);
    day->setObjectName("DKoniecTerapii");
    day->setCalendarPopup(true);
    day->setDisplayFormat("dd.MM.yyyy");
    layout->addRow(told);
    layout->addRow("&Ostatni dzień terapii:", day);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton("&Zakończ terapię", QDialogButtonBox::AcceptRole);
    QPushButton* goesOn =
        end ? buttons->addButton("Terapia &trwa dalej", QDialogButtonBox::ActionRole) : nullptr;
    buttons->addButton("Anuluj", QDialogButtonBox::RejectRole);
    bool cleared = false;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (goesOn != nullptr) {
        QObject::connect(goesOn, &QPushButton::clicked, &dialog, [&] {
            cleared = true;
            dialog.accept();
        });
    }
    layout->addRow(buttons);
    dialog.resize(460, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return cleared ? std::optional<std::string>() : Utf8(day->date().toString(Qt::ISODate));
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

void PatientActions::AskItemSets() {
    const std::optional<long long> patient = Patient();
    if (!patient) {
        return;
    }
    const std::string name = session_.PatientName();
    if (!session_.SendItemSets(0, true) || !session_.ItemSets()) {
        session_.Tell("Moduł nie podał zadań swojej treści, więc nie można teraz wyznaczyć zestawów zadań.");
        return;
    }
    std::vector<std::pair<ItemKey, ItemSet>> changes;
    int trained = 0;
    int control = 0;
    {
        ItemSetsDialog dialog(&parent_, QuotedName(name), *session_.ItemSets());
        if (dialog.exec() == QDialog::Accepted) {
            changes = dialog.Changes();
            trained = dialog.Count(ItemSet::Trained);
            control = dialog.Count(ItemSet::Control);
        }
    }
    if (!changes.empty() &&
        Confirm(
            QString("Zapisać zestawy zadań pacjenta %1? Zmienią się role zadań: %2; będzie ćwiczonych %3, "
                    "kontrolnych %4.\n\nDawne role zostaną zapisane w historii zestawów.")
                .arg(QuotedName(name))
                .arg(changes.size())
                .arg(trained)
                .arg(control),
            "Zapisz zestawy") &&
        !session_.Store()->SetItemRoles(*patient, changes)) {
        TellRefused("zapisać zestawów zadań pacjenta " + Quoted(name));
    }
    session_.SendItemSets(); // the module's sets as kept, the pictures' bytes let go
}

void PatientActions::AskEndTherapy() {
    const std::optional<long long> patient = Patient();
    if (!patient) {
        return;
    }
    const std::string name = session_.PatientName();
    const std::optional<std::string> end = session_.Store()->TherapyEnd(*patient);
    const std::optional<std::optional<std::string>> chosen = AskEndDay(parent_, QuotedName(name), end);
    if (!chosen || *chosen == end) {
        return;
    }
    const QString question =
        *chosen
            ? QString("Zakończyć terapię pacjenta %1 z dniem %2?")
                  .arg(QuotedName(name),
                       QDate::fromString(Utf8(**chosen), Qt::ISODate).toString("dd.MM.yyyy"))
            : QString("Terapia pacjenta %1 trwa dalej? Sesje próbne po dniu zakończenia znów będą sesjami "
                      "terapii.")
                  .arg(QuotedName(name));
    if (Confirm(question, *chosen ? "Zakończ terapię" : "Terapia trwa dalej") &&
        !session_.Store()->SetTherapyEnd(*patient, *chosen)) {
        TellRefused("zapisać końca terapii pacjenta " + Quoted(name));
    }
}
