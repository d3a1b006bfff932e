#include "RecordDialog.h"

#include "studio/RecordingPrep.h"
#include "studio/StudioError.h"

#include "platform/Sound.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kMeterMs = 50;
}

RecordDialog::RecordDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Nagranie");
    auto* layout = new QVBoxLayout(this);
    auto* what = new QLabel("Proszę powiedzieć: <b>" + text.toHtmlEscaped() + "</b>", this);
    meter_ = new QProgressBar(this);
    meter_->setRange(0, 100);
    meter_->setFormat("poziom");
    state_ = new QLabel("Naciśnij „Nagrywaj”, powiedz tekst i naciśnij „Zatrzymaj”.", this);
    state_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    record_ = new QPushButton("Nagrywaj", this);
    stop_ = new QPushButton("Zatrzymaj", this);
    play_ = new QPushButton("Odtwórz", this);
    stop_->setEnabled(false);
    play_->setEnabled(false);
    buttons->addWidget(record_);
    buttons->addWidget(stop_);
    buttons->addWidget(play_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = box->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    box->button(QDialogButtonBox::Cancel)->setText("Anuluj");
    layout->addWidget(what);
    layout->addWidget(meter_);
    layout->addWidget(state_);
    layout->addLayout(buttons);
    layout->addWidget(box);
    meterTimer_ = new QTimer(this);
    meterTimer_->setInterval(kMeterMs);
    connect(meterTimer_, &QTimer::timeout, this, &RecordDialog::ShowLevel);
    connect(record_, &QPushButton::clicked, this, &RecordDialog::StartRecording);
    connect(stop_, &QPushButton::clicked, this, &RecordDialog::StopRecording);
    connect(play_, &QPushButton::clicked, this, &RecordDialog::Play);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, sizeHint().height());
}

void RecordDialog::StartRecording() {
    std::string error;
    if (!capture_.Start(error)) {
        state_->setText("Nie ma mikrofonu (" + QString::fromStdString(error) +
                        "). Nagranie może wypowiedzieć syntezator mowy.");
        return;
    }
    record_->setEnabled(false);
    play_->setEnabled(false);
    stop_->setEnabled(true);
    state_->setText("Nagrywanie…");
    meterTimer_->start();
}

void RecordDialog::StopRecording() {
    meterTimer_->stop();
    meter_->setValue(0);
    const std::vector<short> samples = capture_.Stop();
    stop_->setEnabled(false);
    record_->setEnabled(true);
    record_->setText("Nagraj ponownie");
    try {
        recording_ = studio::PrepareSamples(samples, kvr::AudioCapture::kRateHz);
        state_->setText("Nagranie gotowe: można je odsłuchać albo nagrać ponownie.");
    } catch (const studio::StudioError& error) {
        recording_.clear();
        state_->setText(QString::fromStdString(error.what()));
    }
    play_->setEnabled(!recording_.empty());
    ok_->setEnabled(!recording_.empty());
}

void RecordDialog::ShowLevel() {
    meter_->setValue(static_cast<int>(capture_.TakeLevel() * 100.0F));
}

void RecordDialog::Play() {
    PlaySound(recording_.data(), recording_.size(), SND_MEMORY | SND_ASYNC);
}
