#include "ClockTimer.h"

#include "Clock.h"

#include <algorithm>
#include <vector>

namespace kvr {
namespace {

// The running timers in the order they were started. A module has two or
// three, so a linear scan beats any ordered structure.
std::vector<ClockTimer*>& RunningTimers() {
    static std::vector<ClockTimer*> timers;
    return timers;
}

} // namespace

ClockTimer::ClockTimer(std::function<void()> onDue) : onDue_(std::move(onDue)) {}

ClockTimer::~ClockTimer() {
    Stop();
}

void ClockTimer::Start(std::int64_t intervalMs) {
    Unlink();
    running_ = intervalMs >= 1;
    if (running_) {
        intervalMs_ = intervalMs;
        dueMs_ = CurrentClock().ElapsedMs() + intervalMs;
        RunningTimers().push_back(this);
    }
    WakeClock();
}

void ClockTimer::Stop() {
    if (running_) {
        Unlink();
        running_ = false;
        WakeClock();
    }
}

void ClockTimer::Unlink() {
    auto& timers = RunningTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

ClockTimer* ClockTimer::First() {
    ClockTimer* first = nullptr;
    for (ClockTimer* timer : RunningTimers()) {
        if (first == nullptr || timer->dueMs_ < first->dueMs_) {
            first = timer;
        }
    }
    return first;
}

void ClockTimer::Fire(std::int64_t nowMs) {
    dueMs_ += intervalMs_;
    if (dueMs_ <= nowMs) {
        dueMs_ = nowMs + intervalMs_;
    }
    onDue_();
}

void ClockTimer::FireDue(std::int64_t limitMs) {
    // The clock is told the next due time however this ends: a handler that
    // throws must not leave every timer without a wake-up.
    struct WakeOnExit {
        WakeOnExit() = default;
        WakeOnExit(const WakeOnExit&) = delete;
        WakeOnExit& operator=(const WakeOnExit&) = delete;
        ~WakeOnExit() { WakeClock(); }
    } wake;
    // Every fire moves the timer's due time past the present, so each timer
    // fires at most once here even when its handler blocks for longer.
    for (ClockTimer* timer = First(); timer != nullptr && timer->dueMs_ <= limitMs; timer = First()) {
        timer->Fire(CurrentClock().ElapsedMs());
    }
}

void ClockTimer::RestartAll() {
    const std::int64_t nowMs = CurrentClock().ElapsedMs();
    for (ClockTimer* timer : RunningTimers()) {
        timer->dueMs_ = nowMs + timer->intervalMs_;
    }
    WakeClock();
}

void ClockTimer::WakeClock() {
    const ClockTimer* first = First();
    CurrentClock().WakeAt(first ? std::optional<std::int64_t>(first->dueMs_) : std::nullopt);
}

} // namespace kvr
