#include "ImportDialog.h"

#include "FileDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImportDialog::ImportDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Import listy słów");
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(
        "Lista słów z arkusza (CSV: pola rozdzielone średnikiem, przecinkiem albo tabulatorem; UTF-8 albo "
        "Windows-1250). Pierwszy wiersz nazywa kolumny: słowo, kategoria, poziom, definicja (w dowolnej "
        "kolejności; inne kolumny zostaną pominięte). Obrazek słowa to plik o nazwie słowa w folderze "
        "obrazków, nagranie – plik .wav o nazwie słowa w folderze nagrań.",
        this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto* form = new QFormLayout;
    list_ = AddPathRow(form, "Lista słów", [this] { return ChooseWordList(this); });
    pictures_ =
        AddPathRow(form, "Folder z obrazkami", [this] { return ChooseFolder(this, "Folder z obrazkami"); });
    recordings_ =
        AddPathRow(form, "Folder z nagraniami", [this] { return ChooseFolder(this, "Folder z nagraniami"); });
    recordings_->setPlaceholderText("puste: wszystkie słowa powie syntezator");
    layout->addLayout(form);
    skipMissing_ = new QCheckBox("Pomiń słowa, dla których nie ma obrazka", this);
    skipBad_ = new QCheckBox("Pomiń słowa z obrazkiem, który się nie nadaje; nagranie, które się nie nadaje, "
                             "zostaw syntezatorowi",
                             this);
    layout->addWidget(skipMissing_);
    layout->addWidget(skipBad_);
    auto* box = new QDialogButtonBox(this);
    import_ = box->addButton("Importuj", QDialogButtonBox::AcceptRole);
    box->addButton("Anuluj", QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    for (QLineEdit* edit : {list_, pictures_}) {
        connect(edit, &QLineEdit::textChanged, this, &ImportDialog::Check);
    }
    Check();
    resize(640, sizeHint().height());
}

QLineEdit* ImportDialog::AddPathRow(QFormLayout* form, const QString& label,
                                    const std::function<QString()>& choose) {
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(this);
    auto* browse = new QPushButton("Wybierz…", this);
    connect(browse, &QPushButton::clicked, this, [edit, choose] {
        if (const QString path = choose(); !path.isEmpty()) {
            edit->setText(path);
        }
    });
    row->addWidget(edit);
    row->addWidget(browse);
    form->addRow(label, row);
    return edit;
}

void ImportDialog::Check() {
    import_->setEnabled(!list_->text().trimmed().isEmpty() && !pictures_->text().trimmed().isEmpty());
}

studio::ImportOptions ImportDialog::Options() const {
    studio::ImportOptions options;
    options.list = list_->text().trimmed().toStdString();
    options.pictures = pictures_->text().trimmed().toStdString();
    if (!recordings_->text().trimmed().isEmpty()) {
        options.recordings = std::filesystem::path(recordings_->text().trimmed().toStdString());
    }
    options.skipMissing = skipMissing_->isChecked();
    options.skipBad = skipBad_->isChecked();
    return options;
}
