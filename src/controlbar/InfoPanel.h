#pragma once

#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/core/DateTime.h"

#include <array>

struct TRN_RESULTS;

// The "Trening - podsumowanie" panel shown while a training is paused: when
// it was paused, the working time and the time left, the levels, the counts
// and shares of correct, wrong and late answers, corrections and auditory
// presentations. It is placed on its owner, low in the middle of the screen.
class InfoPanel : public TPanel {
public:
    explicit InfoPanel(TWinControl* owner);

    // Writes the record's values (the time left is the limit less the working
    // time, negative once the limit is passed) and shows the panel.
    void Fill(const TRN_RESULTS& results, TDateTime trainingTimeLimit);

    TLabel* PauseTime() const { return pauseTime_; }
    TLabel* WorkTime() const { return workTime_; }
    TLabel* TimeLeft() const { return timeLeft_; }
    TLabel* LevelStart() const { return levelStart_; }
    TLabel* LevelStop() const { return levelStop_; }
    TLabel* Correct() const { return counts_[0]; }
    TLabel* Incorrect() const { return counts_[1]; }
    TLabel* TimeExpired() const { return counts_[2]; }
    // 0 correct, 1 wrong, 2 late.
    TLabel* Percent(int answerKind) const { return percents_.at(static_cast<std::size_t>(answerKind)); }
    TLabel* Corrections() const { return corrections_; }
    TLabel* Replays() const { return replays_; }

private:
    TLabel* AddCaption(TWinControl* on, int left, int top, int width, const AnsiString& text,
                       bool bold = false);
    TLabel* AddValue(TWinControl* on, int left, int top);
    TGroupBox* AddGroup(int left, int top, int width, int height, const AnsiString& caption);
    void BuildAnswers(TGroupBox* answers);

    TLabel* pauseTime_ = nullptr;
    TLabel* workTime_ = nullptr;
    TLabel* timeLeft_ = nullptr;
    TLabel* levelStart_ = nullptr;
    TLabel* levelStop_ = nullptr;
    std::array<TLabel*, 3> counts_{};
    std::array<TLabel*, 3> percents_{};
    TLabel* corrections_ = nullptr;
    TLabel* replays_ = nullptr;
};
