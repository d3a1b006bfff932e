#pragma once

#include <optional>
#include <string>

class HostSession;
class QString;
class QWidget;

// What the therapist does to the chosen patient besides training him:
// renaming him, moving him to the archive and back, writing a note. Each
// asks first and changes nothing unless the therapist agrees; what the
// database refuses is told by the session.
class PatientActions {
public:
    PatientActions(HostSession& session, QWidget& parent);

    // A patient is chosen and the database can be written.
    bool Possible() const;
    bool Archived() const;
    std::string Note() const;

    // Asks for the new name, then whether to give it.
    void AskRename();
    // Asks whether to move the patient to the archive, or out of it.
    void AskArchive();
    // Shows the note to change; asks before a changed one is saved.
    void AskNote();
    // Shows the content's items to give the roles of the item sets; asks
    // before the changed roles are kept (the store keeps their history).
    void AskItemSets();
    // Asks for the therapy's last day (or that it goes on), then whether to
    // keep it: the probes after it are maintenance probes.
    void AskEndTherapy();

private:
    std::optional<long long> Patient() const;
    bool Confirm(const QString& question, const QString& yes) const;
    // Tells the therapist that `what` could not be done, and the database's reason.
    void TellRefused(const std::string& what);

    HostSession& session_;
    QWidget& parent_;
};
