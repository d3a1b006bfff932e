#pragma once

#include "ClockTimer.h"
#include "Component.h"

// A timer component: while Enabled and with a positive Interval it runs
// OnTimer every Interval milliseconds of the clock in force, on the user
// interface thread. A tick that falls due while the thread is blocked fires
// once, not once per missed period. OnTimer never runs twice at once: when it
// opens a modal dialog, the other timers tick on beneath the dialog, and this
// one's tick comes once after OnTimer has returned.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);

    int Interval() const { return intervalMs_; }
    // Restarts the period when the timer runs.
    void SetInterval(int intervalMs);
    bool Enabled() const { return enabled_; }
    // Enabling starts the period from now; enabling a running timer changes nothing.
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

private:
    void Update();

    int intervalMs_ = 1000;
    bool enabled_ = true;
    kvr::ClockTimer timer_;
};
