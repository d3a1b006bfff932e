#include "PatientChooser.h"

#include "Utf8.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kNamesWidth = 320;

} // namespace

void SortPolish(std::vector<std::string>& names) {
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    std::stable_sort(names.begin(), names.end(), [&collator](const std::string& a, const std::string& b) {
        return collator.compare(Utf8(a), Utf8(b)) < 0;
    });
}

PatientChooser::PatientChooser(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel("&Pacjent:", this);
    names_ = new QComboBox(this);
    names_->setObjectName("CBPacjent");
    names_->setEditable(false);
    names_->setMinimumContentsLength(24);
    names_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    names_->setMaximumWidth(kNamesWidth);
    label->setBuddy(names_);
    row_->addWidget(label);
    row_->addWidget(names_, 1);
    row_->addStretch(0);
    archivedShown_ = new QCheckBox("Pokaż zarchi&wizowanych", this);
    archivedShown_->setObjectName("CBZarchiwizowani");
    row_->addWidget(archivedShown_);
    QObject::connect(archivedShown_, &QCheckBox::toggled, this, [this] {
        if (onListingChanged) {
            onListingChanged();
        }
    });
    QObject::connect(names_, &QComboBox::activated, this, [this](int index) {
        if (onChosen && index >= 0) {
            onChosen(names_->itemData(index).toString().toStdString());
        }
    });
    QPushButton* add = AddButton("&Nowy pacjent…", "BNowyPacjent");
    QObject::connect(add, &QPushButton::clicked, this, [this] {
        if (onNewPatient) {
            onNewPatient();
        }
    });
}

void PatientChooser::Fill(std::vector<std::string> names, const std::string& current,
                          const std::vector<std::string>& archived) {
    SortPolish(names);
    const QSignalBlocker quiet(names_);
    names_->clear();
    for (const std::string& name : names) {
        const bool inArchive = std::find(archived.begin(), archived.end(), name) != archived.end();
        names_->addItem(inArchive ? Utf8(name) + " (w archiwum)" : Utf8(name), Utf8(name));
    }
    names_->setCurrentIndex(names_->findData(Utf8(current)));
}

bool PatientChooser::ShowsArchived() const {
    return archivedShown_->isChecked();
}

std::string PatientChooser::Current() const {
    return names_->currentData().toString().toStdString();
}

QPushButton* PatientChooser::AddButton(const QString& caption, const char* objectName) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    row_->insertWidget(row_->count() - 2, button); // before the stretch and the check box
    return button;
}
