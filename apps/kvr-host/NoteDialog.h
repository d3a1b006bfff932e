#pragma once

#include <QDialog>

class QPlainTextEdit;

// The free-text note about one patient, of any length and lines, to read
// and change; "Zapisz" accepts it, "Anuluj" and Esc leave it as it was.
class NoteDialog : public QDialog {
public:
    NoteDialog(QWidget* parent, const QString& patient, const QString& note);

    QString Note() const;
    QPlainTextEdit* Text() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
};
