#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kvr {

// A one-shot wake-up of the clocks that follow the machine's time: once
// `delayMs` of real time have passed and the thread's event loop is free, the
// callback runs on the thread that armed it. Arming again replaces the
// pending wake-up. The core has no event loop of its own: the user-interface
// layer registers the maker of its wake-ups when it is loaded. Until one is
// registered nothing can wake, which is said once on standard error.
class ClockWake {
public:
    // A wake-up of an event loop, as the registered maker makes it.
    class Timer {
    public:
        virtual ~Timer() = default;
        virtual void Arm(std::int64_t delayMs) = 0;
        virtual void Cancel() = 0;
    };
    using TimerMaker = std::unique_ptr<Timer> (*)(std::function<void()> onWake);

    // Replaces the maker; nullptr leaves the clocks without wake-ups. Wake-ups
    // made already stay as they are.
    static void RegisterTimerMaker(TimerMaker maker);

    explicit ClockWake(std::function<void()> onWake);
    ClockWake(const ClockWake&) = delete;
    ClockWake& operator=(const ClockWake&) = delete;
    ~ClockWake();

    // The event loop's wake-up is made on the first arming, so a clock made
    // before the user-interface layer was loaded wakes all the same.
    void Arm(std::int64_t delayMs);
    void Cancel();

private:
    std::function<void()> onWake_;
    std::unique_ptr<Timer> timer_;
};

} // namespace kvr
