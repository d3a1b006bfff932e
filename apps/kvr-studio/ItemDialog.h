#pragma once

#include "studio/PicturePrep.h"
#include "studio/StudioWork.h"
#include "studio/WorkContent.h"

#include "platform/core/AnsiString.h"

#include <QDialog>

#include <functional>
#include <set>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// Adds or edits one item of every kind: its words or text, its level or
// category, its pictures (from a file or the clipboard) and the recordings
// the module will look for, each recorded, spoken by the synthesiser,
// played or deleted. Pictures and recordings go into the work at once (a
// renamed word takes its picture and recordings with it); the item itself
// when the dialog is accepted, and only when the content can hold it.
class ItemDialog : public QDialog {
public:
    // `baseNames`: the lower-case names of the base's entries, whose
    // recordings the container takes when the work has none of its own.
    ItemDialog(studio::StudioWork& work, studio::StudioItem item, std::set<AnsiString> baseNames,
               QWidget* parent);

    const studio::StudioItem& Item() const { return item_; }
    void accept() override;

    // The recordings' table and the word's field, for tests: a row's buttons
    // are the cell widgets of its last four columns.
    QTableWidget* Recordings() const { return recordings_; }
    QLineEdit* WordField() const { return word_; }
    QLabel* Problem() const { return problem_; }

private:
    void BuildFields(QFormLayout* form);
    void ShowKindFields();
    void TakeFields();
    void Refresh();
    void ShowPictures();
    void ShowRecordings();
    void AddRecordingRow(const studio::ItemNeeds::Recording& recording);
    void PictureFromFile(std::size_t picture);
    void PictureFromClipboard(std::size_t picture);
    void SetPicture(std::size_t picture, const std::function<studio::PreparedPicture()>& prepare);
    void Record(int row);
    void Speak(int row);
    void Play(int row);
    void Delete(int row);

    studio::StudioWork& work_;
    studio::StudioItem item_;
    studio::StudioItem shown_; // the item as last shown, whose pictures and recordings follow an edit
    std::set<AnsiString> baseNames_;
    QComboBox* kind_ = nullptr;
    QSpinBox* level_ = nullptr;
    QComboBox* category_ = nullptr;
    QLineEdit* word_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* alternative1_ = nullptr;
    QLineEdit* alternative2_ = nullptr;
    QComboBox* correct_ = nullptr;
    QLineEdit* question_ = nullptr;
    QFormLayout* form_ = nullptr;
    QLabel* pictures_[2] = {nullptr, nullptr};
    QWidget* pictureBoxes_[2] = {nullptr, nullptr};
    QTableWidget* recordings_ = nullptr;
    QLabel* problem_ = nullptr;
    std::vector<std::string> spoken_; // the text of each recording row
};
