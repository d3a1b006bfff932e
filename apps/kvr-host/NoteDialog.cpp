#include "NoteDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 360;

} // namespace

NoteDialog::NoteDialog(QWidget* parent, const QString& patient, const QString& note) : QDialog(parent) {
    setObjectName("NotatkaPacjenta");
    setWindowTitle("Notatka o pacjencie");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString("Notatka o pacjencie „%1”:").arg(patient), this);
    label->setWordWrap(true);
    text_ = new QPlainTextEdit(note, this);
    text_->setObjectName("TNotatka");
    label->setBuddy(text_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Zapisz", QDialogButtonBox::AcceptRole);
    buttons->addButton("Anuluj", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);
    resize(kWidth, kHeight);
}

QString NoteDialog::Note() const {
    return text_->toPlainText();
}
