#pragma once

#include <cstdint>
#include <functional>

namespace kvr {

// A repeating callback on the clock in force, the engine under TTimer. It
// falls due `intervalMs` after it starts and then every intervalMs. Ticks are
// never queued: a tick that falls due while the thread is busy fires once
// when the thread is free, and the next one falls due a whole interval later.
class ClockTimer {
public:
    explicit ClockTimer(std::function<void()> onDue);
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;
    ~ClockTimer();

    // (Re)starts the period from the present time; an interval below 1 ms
    // stops the timer instead.
    void Start(std::int64_t intervalMs);
    void Stop();
    std::int64_t DueMs() const { return dueMs_; }

    // The running timer due first (between equal due times, the one started
    // first), or null. Used by the clocks.
    static ClockTimer* First();
    // Fires, earliest first, every running timer that is due at or before
    // limitMs on the clock in force, each once, then tells the clock the next
    // due time, also when a handler throws (the exception goes on to the
    // caller; the timers due after the thrower fire at the next wake-up).
    static void FireDue(std::int64_t limitMs);
    // Restarts the period of every running timer on the clock in force.
    static void RestartAll();
    // Tells the clock in force the earliest due time.
    static void WakeClock();

    // Fires this timer with the clock reading nowMs: schedules the next due
    // time first, then runs the callback (which may stop or destroy it).
    void Fire(std::int64_t nowMs);

private:
    void Unlink();

    std::function<void()> onDue_;
    std::int64_t intervalMs_ = 0;
    std::int64_t dueMs_ = 0;
    bool running_ = false;
};

} // namespace kvr
