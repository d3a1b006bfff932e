#include "ItemDialog.h"

#include "FileDialogs.h"
#include "RecordDialog.h"
#include "StudioMessages.h"

#include "studio/ContentTextWriter.h"
#include "studio/MediaCarry.h"
#include "studio/PicturePrep.h"
#include "studio/RecordingVoice.h"
#include "studio/Speech.h"
#include "studio/StudioError.h"
#include "studio/WorkContent.h"

#include "platform/Sound.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using studio::ItemKind;

namespace {

constexpr int kPreviewSide = 160;

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

ItemDialog::ItemDialog(studio::StudioWork& work, studio::StudioItem item, std::set<AnsiString> baseNames,
                       QWidget* parent)
    : QDialog(parent), work_(work), item_(std::move(item)), shown_(item_), baseNames_(std::move(baseNames)) {
    setWindowTitle("Pozycja");
    auto* layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    BuildFields(form_);
    layout->addLayout(form_);
    auto* pictureRow = new QHBoxLayout;
    for (std::size_t i = 0; i < 2; ++i) {
        pictureBoxes_[i] = new QWidget(this);
        auto* column = new QVBoxLayout(pictureBoxes_[i]);
        column->setContentsMargins(0, 0, 0, 0);
        pictures_[i] = new QLabel(this);
        pictures_[i]->setFixedSize(kPreviewSide, kPreviewSide);
        pictures_[i]->setFrameShape(QFrame::Box);
        pictures_[i]->setAlignment(Qt::AlignCenter);
        auto* fromFile = new QPushButton("Obrazek z pliku…", this);
        auto* fromClipboard = new QPushButton("Ze schowka", this);
        connect(fromFile, &QPushButton::clicked, this, [this, i] { PictureFromFile(i); });
        connect(fromClipboard, &QPushButton::clicked, this, [this, i] { PictureFromClipboard(i); });
        column->addWidget(pictures_[i]);
        column->addWidget(fromFile);
        column->addWidget(fromClipboard);
        pictureRow->addWidget(pictureBoxes_[i]);
    }
    pictureRow->addStretch();
    layout->addLayout(pictureRow);
    recordings_ = new QTableWidget(0, 7, this);
    recordings_->setHorizontalHeaderLabels({"Nagranie", "Tekst", "Stan", "", "", "", ""});
    recordings_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    recordings_->setColumnWidth(2, 170);
    for (int column = 3; column < recordings_->columnCount(); ++column) {
        recordings_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    recordings_->verticalHeader()->hide();
    recordings_->setMinimumHeight(140);
    layout->addWidget(recordings_);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setStyleSheet("color: #b00000");
    layout->addWidget(problem_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Cancel)->setText("Anuluj");
    connect(box, &QDialogButtonBox::accepted, this, &ItemDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    ShowKindFields();
    Refresh();
    resize(900, 680);
}

void ItemDialog::BuildFields(QFormLayout* form) {
    kind_ = new QComboBox(this);
    for (const ItemKind kind : {ItemKind::BasicWord, ItemKind::CategoryWord, ItemKind::Definition,
                                ItemKind::Sentence, ItemKind::TrueFalse}) {
        kind_->addItem(studio::KindName(kind), static_cast<int>(kind));
    }
    kind_->setCurrentIndex(static_cast<int>(item_.kind));
    level_ = new QSpinBox(this);
    level_->setRange(studio::kLowestLevel, studio::kHighestLevel);
    level_->setValue(item_.level);
    category_ = new QComboBox(this);
    for (int i = 0; i < 8; ++i) {
        category_->addItem(studio::CategoryWord(i));
    }
    category_->setCurrentIndex(std::max(0, item_.category));
    word_ = new QLineEdit(Q(item_.word), this);
    text_ = new QLineEdit(Q(item_.text), this);
    alternative1_ = new QLineEdit(Q(item_.alternative1), this);
    alternative2_ = new QLineEdit(Q(item_.alternative2), this);
    correct_ = new QComboBox(this);
    question_ = new QLineEdit(Q(item_.question), this);
    question_->setPlaceholderText("puste: pytanie modułu");
    form->addRow("Rodzaj", kind_);
    form->addRow("Poziom", level_);
    form->addRow("Kategoria", category_);
    form->addRow("Słowo", word_);
    form->addRow("Tekst", text_);
    form->addRow("Pierwsza możliwość", alternative1_);
    form->addRow("Druga możliwość", alternative2_);
    form->addRow("Właściwa odpowiedź", correct_);
    form->addRow("Pytanie", question_);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        ShowKindFields();
        Refresh();
    });
    for (QLineEdit* edit : {word_, text_, alternative1_, alternative2_, question_}) {
        connect(edit, &QLineEdit::editingFinished, this, &ItemDialog::Refresh);
    }
    connect(level_, &QSpinBox::valueChanged, this, &ItemDialog::Refresh);
}

void ItemDialog::ShowKindFields() {
    const auto kind = static_cast<ItemKind>(kind_->currentData().toInt());
    const bool sentence = kind == ItemKind::Sentence;
    form_->setRowVisible(level_, !studio::HasCategory(kind));
    form_->setRowVisible(category_, studio::HasCategory(kind));
    form_->setRowVisible(word_, !sentence && kind != ItemKind::TrueFalse);
    form_->setRowVisible(text_, kind == ItemKind::Definition || sentence || kind == ItemKind::TrueFalse);
    form_->setRowVisible(alternative1_, sentence);
    form_->setRowVisible(alternative2_, sentence);
    form_->setRowVisible(correct_, sentence || kind == ItemKind::TrueFalse);
    const int correct = item_.correct;
    correct_->clear();
    correct_->addItems(sentence ? QStringList{"pierwsza możliwość", "druga możliwość"}
                                : QStringList{"zdanie prawdziwe", "zdanie fałszywe"});
    correct_->setCurrentIndex(correct == 2 ? 1 : 0);
}

void ItemDialog::TakeFields() {
    item_.kind = static_cast<ItemKind>(kind_->currentData().toInt());
    item_.level = level_->value();
    item_.category = category_->currentIndex();
    item_.word = word_->text().toStdString();
    item_.text = text_->text().toStdString();
    item_.alternative1 = alternative1_->text().toStdString();
    item_.alternative2 = alternative2_->text().toStdString();
    item_.correct = correct_->currentIndex() + 1;
    item_.question = question_->text().toStdString();
}

void ItemDialog::Refresh() {
    TakeFields();
    studio::CarryMedia(work_, shown_, item_);
    shown_ = item_;
    ShowPictures();
    ShowRecordings();
}

void ItemDialog::ShowPictures() {
    const std::vector<std::string> names = studio::PictureNamesOf(item_);
    for (std::size_t i = 0; i < 2; ++i) {
        const bool shown = i < names.size();
        pictureBoxes_[i]->setVisible(shown);
        const std::string* jpeg = shown ? work_.Picture(names[i]) : nullptr;
        if (jpeg != nullptr) {
            pictures_[i]->setPixmap(
                QPixmap::fromImage(QImage::fromData(QByteArray::fromStdString(*jpeg)))
                    .scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        } else {
            pictures_[i]->setText(shown ? "brak obrazka\n" + Q(names[i]) : "");
        }
    }
}

void ItemDialog::ShowRecordings() {
    recordings_->setRowCount(0);
    spoken_.clear();
    try {
        const studio::ItemNeeds needs = studio::NeedsAlone(item_);
        problem_->clear();
        for (const studio::ItemNeeds::Recording& recording : needs.recordings) {
            if (!recording.spoken.empty()) { // a pause says nothing: it is the base's
                AddRecordingRow(recording);
            }
        }
    } catch (const studio::StudioError& error) {
        problem_->setText(Q(error.what()));
    }
}

void ItemDialog::AddRecordingRow(const studio::ItemNeeds::Recording& recording) {
    const int row = recordings_->rowCount();
    recordings_->insertRow(row);
    spoken_.push_back(recording.spoken);
    const studio::Voice voice = studio::VoiceOf(work_, recording, baseNames_);
    const bool inWork = voice == studio::Voice::Own || voice == studio::Voice::Synthesiser;
    const char* state = "";
    switch (voice) {
    case studio::Voice::Own:
        state = "nagranie własne";
        break;
    case studio::Voice::Synthesiser:
        state = "syntezator";
        break;
    case studio::Voice::Base:
        state = "z zasobów podstawowych";
        break;
    case studio::Voice::ToBeSpoken:
        state = "brak: powie je syntezator";
        break;
    }
    recordings_->setItem(row, 0, new QTableWidgetItem(recording.role));
    recordings_->setItem(row, 1, new QTableWidgetItem(Q(recording.spoken)));
    recordings_->setItem(row, 2, new QTableWidgetItem(state));
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Nagraj…", [this, row] { Record(row); }},
        {"Odtwórz", [this, row] { Play(row); }},
        {"Syntezator", [this, row] { Speak(row); }},
        {"Usuń", [this, row] { Delete(row); }},
    };
    int column = 3;
    for (const auto& [caption, action] : buttons) {
        auto* button = new QPushButton(caption, recordings_);
        connect(button, &QPushButton::clicked, this, action);
        recordings_->setCellWidget(row, column++, button);
    }
    // Only what the work holds can be played here or deleted.
    for (const int held : {4, 6}) {
        recordings_->cellWidget(row, held)->setEnabled(inWork);
    }
}

void ItemDialog::SetPicture(std::size_t picture, const std::function<studio::PreparedPicture()>& prepare) {
    const std::vector<std::string> names = studio::PictureNamesOf(item_);
    if (picture >= names.size()) {
        return;
    }
    try {
        studio::PreparedPicture prepared = prepare();
        work_.SetPicture(names[picture], std::move(prepared.jpeg));
        problem_->setText(prepared.warning.empty() ? QString() : "Obrazek: " + Q(prepared.warning));
    } catch (const studio::StudioError& error) {
        problem_->setText("Obrazek: " + Q(error.what()));
    }
    ShowPictures();
}

void ItemDialog::PictureFromFile(std::size_t picture) {
    const QString path = ChoosePicture(this);
    if (path.isEmpty()) {
        return;
    }
    SetPicture(picture, [&path] { return studio::PictureFromFile(path.toStdString()); });
}

void ItemDialog::PictureFromClipboard(std::size_t picture) {
    SetPicture(picture, [] { return studio::PreparePicture(QApplication::clipboard()->image()); });
}

void ItemDialog::Record(int row) {
    RecordDialog dialog(Q(spoken_.at(static_cast<std::size_t>(row))), this);
    if (dialog.exec() == QDialog::Accepted && !dialog.Recording().empty()) {
        work_.SetRecording(spoken_.at(static_cast<std::size_t>(row)), dialog.Recording());
        ShowRecordings();
    }
}

void ItemDialog::Speak(int row) {
    const std::string& spoken = spoken_.at(static_cast<std::size_t>(row));
    const bool own = work_.Recording(spoken) != nullptr && !work_.IsSynthesised(spoken);
    if (own &&
        !AskYesNo(this, "Syntezator", "Zastąpić własne nagranie „" + Q(spoken) + "” głosem syntezatora?")) {
        return;
    }
    try {
        work_.SetSynthesisedRecording(spoken, studio::SpokenRecording(spoken));
    } catch (const studio::StudioError& error) {
        problem_->setText(Q(error.what()));
    }
    ShowRecordings();
}

void ItemDialog::Play(int row) {
    if (const std::string* wav = work_.Recording(spoken_.at(static_cast<std::size_t>(row)))) {
        PlaySound(wav->data(), wav->size(), SND_MEMORY | SND_ASYNC);
    }
}

void ItemDialog::Delete(int row) {
    const std::string& spoken = spoken_.at(static_cast<std::size_t>(row));
    const bool own = work_.Recording(spoken) != nullptr && !work_.IsSynthesised(spoken);
    if (own && !AskYesNo(this, "Usuwanie nagrania",
                         "Usunąć własne nagranie „" + Q(spoken) + "”? Przy zapisie powie je syntezator.")) {
        return;
    }
    work_.DropRecording(spoken);
    ShowRecordings();
}

void ItemDialog::accept() {
    TakeFields();
    try {
        studio::NeedsAlone(item_);
    } catch (const studio::StudioError& error) {
        problem_->setText(Q(error.what()));
        return;
    }
    QDialog::accept();
}
