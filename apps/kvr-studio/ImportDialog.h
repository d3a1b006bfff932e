#pragma once

#include "studio/WordListImport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// What an import of a word list takes: the list, the folder of pictures, the
// folder of recordings (none: the synthesiser speaks every word), and what to
// do with a row whose picture is missing or bad, or whose recording is bad.
class ImportDialog : public QDialog {
public:
    explicit ImportDialog(QWidget* parent);

    studio::ImportOptions Options() const;

    // The fields, for tests.
    QLineEdit* List() const { return list_; }
    QLineEdit* Pictures() const { return pictures_; }
    QLineEdit* Recordings() const { return recordings_; }
    QCheckBox* SkipMissing() const { return skipMissing_; }
    QCheckBox* SkipBad() const { return skipBad_; }

private:
    QLineEdit* AddPathRow(QFormLayout* form, const QString& label, const std::function<QString()>& choose);
    void Check();

    QLineEdit* list_ = nullptr;
    QLineEdit* pictures_ = nullptr;
    QLineEdit* recordings_ = nullptr;
    QCheckBox* skipMissing_ = nullptr;
    QCheckBox* skipBad_ = nullptr;
    QPushButton* import_ = nullptr;
};
