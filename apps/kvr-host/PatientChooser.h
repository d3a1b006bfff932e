#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QPushButton;

// The row at the top of the therapist's window: the patients in Polish
// alphabetical order, and the buttons that act on them. Choosing a name
// only ever picks a patient who is there; a new one is added by "Nowy
// pacjent…" alone.
class PatientChooser : public QWidget {
public:
    explicit PatientChooser(QWidget* parent);

    // Lists `names` (UTF-8, as the database keeps them) with `current` chosen.
    void Fill(std::vector<std::string> names, const std::string& current);
    // The chosen patient's name, exactly as the database keeps it.
    std::string Current() const;
    // Adds a button to the row, after those already there.
    QPushButton* AddButton(const QString& caption, const char* objectName);

    // Called with the patient the therapist picked.
    std::function<void(const std::string& name)> onChosen;
    // Called when the therapist asks for a new patient.
    std::function<void()> onNewPatient;

    QComboBox* Names() const { return names_; }

private:
    QComboBox* names_ = nullptr;
    QHBoxLayout* row_ = nullptr;
};

// Sorts names as a Polish reader expects them (Ł after L, Ą after A).
void SortPolish(std::vector<std::string>& names);
