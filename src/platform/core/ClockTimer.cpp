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

bool callbackBusy = false;

} // namespace

// The span of one callback: the timer is out of the due ones, the thread is
// busy. The callback may destroy its own timer, which then lets go of this.
class ClockTimer::CallbackRun {
public:
    explicit CallbackRun(ClockTimer& timer) : timer_(&timer), wasBusy_(callbackBusy) {
        timer.callback_ = this;
        callbackBusy = true;
    }
    CallbackRun(const CallbackRun&) = delete;
    CallbackRun& operator=(const CallbackRun&) = delete;
    ~CallbackRun() {
        callbackBusy = wasBusy_;
        if (timer_ != nullptr) {
            timer_->callback_ = nullptr;
        }
    }
    void TimerGone() { timer_ = nullptr; }

private:
    ClockTimer* timer_ = nullptr;
    bool wasBusy_ = false;
};

ClockTimer::NestedLoop::NestedLoop() : wasBusy_(callbackBusy) {
    callbackBusy = false;
    if (wasBusy_) {
        // The wake-up that ran the callback has gone off; the others need one.
        WakeClock();
    }
}

ClockTimer::NestedLoop::~NestedLoop() {
    callbackBusy = wasBusy_;
}

ClockTimer::ClockTimer(std::function<void()> onDue) : onDue_(std::move(onDue)) {}

ClockTimer::~ClockTimer() {
    if (callback_ != nullptr) {
        callback_->TimerGone();
    }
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
        if (timer->callback_ == nullptr && (first == nullptr || timer->dueMs_ < first->dueMs_)) {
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
    const CallbackRun run(*this);
    onDue_();
}

bool ClockTimer::CallbackBusy() {
    return callbackBusy;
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
