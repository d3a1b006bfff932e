#pragma once

#include "platform/AudioCapture.h"

#include <QDialog>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Records one text from the microphone: a level meter while it records, then
// the recording as the module will play it (trimmed, normalised), to hear
// and to take again until it is right.
class RecordDialog : public QDialog {
public:
    RecordDialog(const QString& text, QWidget* parent);

    // The prepared recording, once one was made (empty before).
    const std::string& Recording() const { return recording_; }

    // The buttons, for tests.
    QPushButton* RecordButton() const { return record_; }
    QPushButton* StopButton() const { return stop_; }
    QProgressBar* Meter() const { return meter_; }

private:
    void StartRecording();
    void StopRecording();
    void ShowLevel();
    void Play();

    kvr::AudioCapture capture_;
    std::string recording_;
    QProgressBar* meter_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer* meterTimer_ = nullptr;
};
