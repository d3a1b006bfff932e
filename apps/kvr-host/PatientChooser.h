#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QPushButton;

// The row at the top of the therapist's window: the patients in Polish
// alphabetical order, the buttons that act on them and, at its end, whether
// archived patients are listed too. Choosing a name only ever picks a
// patient who is there; a new one is added by "Nowy pacjent…" alone.
class PatientChooser : public QWidget {
public:
    explicit PatientChooser(QWidget* parent);

    // Lists `names` (UTF-8, as the database keeps them) with `current` chosen;
    // those also in `archived` are marked so.
    void Fill(std::vector<std::string> names, const std::string& current,
              const std::vector<std::string>& archived);
    // The chosen patient's name, exactly as the database keeps it.
    std::string Current() const;
    // Adds a button to the row, after those already there.
    QPushButton* AddButton(const QString& caption, const char* objectName);

    // Called with the patient the therapist picked.
    std::function<void(const std::string& name)> onChosen;
    // Called when the therapist asks for a new patient.
    std::function<void()> onNewPatient;
    // Called when the therapist asks to list the archived patients too, or no longer.
    std::function<void()> onListingChanged;

    // The therapist asked to list the archived patients too.
    bool ShowsArchived() const;

    QComboBox* Names() const { return names_; }
    QCheckBox* ArchivedShown() const { return archivedShown_; }

private:
    QComboBox* names_ = nullptr;
    QCheckBox* archivedShown_ = nullptr;
    QHBoxLayout* row_ = nullptr;
};

// Sorts names as a Polish reader expects them (Ł after L, Ą after A).
void SortPolish(std::vector<std::string>& names);
