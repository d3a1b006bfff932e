#pragma once

#include <cstdint>
#include <functional>

namespace kvr {

// A repeating callback on the clock in force, the engine under TTimer. It
// falls due `intervalMs` after it starts and then every intervalMs. Ticks are
// never queued: a tick that falls due while the thread is busy fires once
// when the thread is free, and the next one falls due a whole interval later.
// While its callback runs, a timer is not due at all: a callback that runs an
// event loop (a modal dialog) lets the other timers tick beneath it, and its
// own tick comes once after it has returned.
class ClockTimer {
public:
    // Marks an event loop that runs while it lasts (a modal form, a message
    // box, ProcessMessages): a callback that runs one no longer keeps the
    // thread busy, so the other timers go on firing.
    class NestedLoop {
    public:
        NestedLoop();
        NestedLoop(const NestedLoop&) = delete;
        NestedLoop& operator=(const NestedLoop&) = delete;
        ~NestedLoop();

    private:
        bool wasBusy_ = false;
    };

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
    // first), or null; timers whose callback is running are left out. Used by
    // the clocks.
    static ClockTimer* First();
    // True while a callback runs and has not started an event loop of its own:
    // the thread is busy in it (see ManualClock::Advance).
    static bool CallbackBusy();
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
    class CallbackRun;
    void Unlink();

    std::function<void()> onDue_;
    // Set while the callback runs.
    CallbackRun* callback_ = nullptr;
    std::int64_t intervalMs_ = 0;
    std::int64_t dueMs_ = 0;
    bool running_ = false;
};

} // namespace kvr
