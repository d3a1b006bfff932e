#pragma once

#include "DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kvr {

class ClockWake;

// The one source of time for Now() and the timers. Real by default; the host
// can run it scaled or as fast as possible, and tests install a ManualClock
// and step it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started, never going backwards.
    virtual std::int64_t ElapsedMs() const = 0;
    // Local date and time.
    virtual TDateTime Now() const = 0;
    // Blocks the calling thread while `ms` of this clock's time pass (a sound
    // played to its end without a device). The manual and fast clocks take no
    // time here.
    virtual void Wait(std::int64_t ms) = 0;
    // Told by the timers whenever their earliest due time changes (nothing:
    // no timer runs). A clock driven by the event loop arranges for the due
    // timers to fire then; the manual clock fires them in Advance.
    virtual void WakeAt(std::optional<std::int64_t> dueMs) = 0;
};

// The time of the machine; timers fire through the event loop (ClockWake).
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;
    std::int64_t ElapsedMs() const override;
    TDateTime Now() const override;
    void Wait(std::int64_t ms) override;
    void WakeAt(std::optional<std::int64_t> dueMs) override;

private:
    std::int64_t startNs_ = 0;
    std::unique_ptr<ClockWake> wake_;
};

// Runs `speed` times as fast as the machine's time, from the local date and
// time of its creation: timers fire `speed` times as often. The event loop
// wakes at most once a millisecond, so a timer due more often than that in real time fires
// once per wake-up; for more speed there is the fast clock.
class ScaledClock final : public Clock {
public:
    // Throws std::invalid_argument unless speed is a positive finite number.
    explicit ScaledClock(double speed);
    ~ScaledClock() override;
    std::int64_t ElapsedMs() const override;
    TDateTime Now() const override;
    void Wait(std::int64_t ms) override;
    void WakeAt(std::optional<std::int64_t> dueMs) override;

private:
    double speed_ = 1.0;
    std::int64_t startNs_ = 0;
    TDateTime start_;
    std::unique_ptr<ClockWake> wake_;
};

// Runs as fast as possible: whenever the event loop is free it jumps to the
// next due time and fires the timers due then, back to back. Without a
// running timer it stands still.
class FastClock final : public Clock {
public:
    explicit FastClock(TDateTime start);
    ~FastClock() override;
    std::int64_t ElapsedMs() const override { return elapsedMs_; }
    TDateTime Now() const override;
    void Wait(std::int64_t) override {}
    void WakeAt(std::optional<std::int64_t> dueMs) override;

private:
    void JumpToNextDue();

    TDateTime start_;
    std::int64_t elapsedMs_ = 0;
    std::unique_ptr<ClockWake> wake_;
};

// Stands still until Advance is called.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TDateTime start);
    std::int64_t ElapsedMs() const override { return elapsedMs_; }
    TDateTime Now() const override;
    void Wait(std::int64_t) override {}
    void WakeAt(std::optional<std::int64_t>) override {}
    // Moves the time on by `ms`, stopping at each due time on the way to fire
    // the timers due then, earliest first. Called from a timer's handler (the
    // thread busy for that long), it only moves the time: the ticks that fell
    // due meanwhile fire once each when the handler has returned. Called from
    // an event loop that a handler runs (a modal dialog opened in a tick), it
    // fires the other timers as usual. A clock that is not in force only
    // moves its time.
    void Advance(std::int64_t ms);

private:
    TDateTime start_;
    std::int64_t elapsedMs_ = 0;
};

// The clock in force; nullptr puts the real clock back. The caller keeps
// ownership of what it installs. Running timers move to the new clock and
// start their period again from its present time.
Clock& CurrentClock();
void InstallClock(Clock* clock);

// Installs a clock for one scope and puts the real one back at its end.
class InstalledClock {
public:
    explicit InstalledClock(Clock& clock) { InstallClock(&clock); }
    InstalledClock(const InstalledClock&) = delete;
    InstalledClock& operator=(const InstalledClock&) = delete;
    ~InstalledClock() { InstallClock(nullptr); }
};

} // namespace kvr
