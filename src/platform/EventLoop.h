#pragma once

#include "core/ClockWake.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kvr {

// A one-shot wake-up through the Qt event loop of the calling thread: once
// `delayMs` of real time have passed and the loop is free, the callback runs
// on that thread. Arming again replaces the pending wake-up. Without a Qt
// application object nothing can wake, which is said once on standard error.
// The clocks' wake-ups are these wherever this library is loaded.
class EventLoopWake final : public ClockWake::Timer {
public:
    explicit EventLoopWake(std::function<void()> onWake);
    EventLoopWake(const EventLoopWake&) = delete;
    EventLoopWake& operator=(const EventLoopWake&) = delete;
    ~EventLoopWake() override;

    void Arm(std::int64_t delayMs) override;
    void Cancel() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// For code that runs the real or fast clock before any window exists (tests,
// benchmarks, tools): creates the process's one Qt application object, the
// same one the user interface uses, unless it exists already.
void EnsureEventLoop();

// Handles the events and timers that are due now, without waiting.
void ProcessPendingEvents();

// Runs the event loop until `done` returns true or `timeoutMs` of real time
// have passed; returns what `done` says at the end.
bool RunEventLoopUntil(const std::function<bool()>& done, std::int64_t timeoutMs);

} // namespace kvr
