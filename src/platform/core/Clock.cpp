#include "Clock.h"

#include "ClockTimer.h"
#include "ClockWake.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace kvr {
namespace {

constexpr double kMsPerDay = 86'400'000.0;

std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SleepMs(double ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    }
}

// Real milliseconds until `dueMs` on a clock running `speed` times as fast,
// rounded up so the timers are due when the wake-up comes.
std::int64_t RealDelayMs(std::int64_t dueMs, std::int64_t nowMs, double speed) {
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(dueMs - nowMs) / speed));
}

// The wake-up of the clocks that follow the machine's time: the timers due
// by now fire.
std::unique_ptr<ClockWake> MakeRealTimeWake(const Clock& clock) {
    return std::make_unique<ClockWake>([&clock] { ClockTimer::FireDue(clock.ElapsedMs()); });
}

// Never destroyed: its wake-up belongs to the user-interface layer, whose
// toolkit may have gone first when the process ends.
RealClock& TheRealClock() {
    static auto* clock = new RealClock;
    return *clock;
}

Clock* installed = nullptr;

} // namespace

RealClock::RealClock() : startNs_(SteadyNs()), wake_(MakeRealTimeWake(*this)) {}

RealClock::~RealClock() = default;

std::int64_t RealClock::ElapsedMs() const {
    return (SteadyNs() - startNs_) / 1'000'000;
}

TDateTime RealClock::Now() const {
    return SystemTimeToDateTime(std::chrono::system_clock::now());
}

void RealClock::Wait(std::int64_t ms) {
    SleepMs(static_cast<double>(ms));
}

void RealClock::WakeAt(std::optional<std::int64_t> dueMs) {
    if (dueMs) {
        wake_->Arm(RealDelayMs(*dueMs, ElapsedMs(), 1.0));
    } else {
        wake_->Cancel();
    }
}

ScaledClock::ScaledClock(double speed)
    : speed_(speed), startNs_(SteadyNs()), start_(SystemTimeToDateTime(std::chrono::system_clock::now())) {
    if (!std::isfinite(speed) || speed <= 0) {
        throw std::invalid_argument("the clock's speed must be a positive number");
    }
    wake_ = MakeRealTimeWake(*this);
}

ScaledClock::~ScaledClock() = default;

std::int64_t ScaledClock::ElapsedMs() const {
    return static_cast<std::int64_t>(static_cast<double>(SteadyNs() - startNs_) * speed_ / 1e6);
}

TDateTime ScaledClock::Now() const {
    return start_.Val + static_cast<double>(ElapsedMs()) / kMsPerDay;
}

void ScaledClock::Wait(std::int64_t ms) {
    SleepMs(static_cast<double>(ms) / speed_);
}

void ScaledClock::WakeAt(std::optional<std::int64_t> dueMs) {
    if (dueMs) {
        wake_->Arm(RealDelayMs(*dueMs, ElapsedMs(), speed_));
    } else {
        wake_->Cancel();
    }
}

FastClock::FastClock(TDateTime start)
    : start_(start), wake_(std::make_unique<ClockWake>([this] { JumpToNextDue(); })) {}

FastClock::~FastClock() = default;

TDateTime FastClock::Now() const {
    return start_.Val + static_cast<double>(elapsedMs_) / kMsPerDay;
}

void FastClock::WakeAt(std::optional<std::int64_t> dueMs) {
    if (dueMs) {
        wake_->Arm(0);
    } else {
        wake_->Cancel();
    }
}

void FastClock::JumpToNextDue() {
    if (const ClockTimer* first = ClockTimer::First()) {
        elapsedMs_ = std::max(elapsedMs_, first->DueMs());
    }
    ClockTimer::FireDue(elapsedMs_);
}

ManualClock::ManualClock(TDateTime start) : start_(start) {}

TDateTime ManualClock::Now() const {
    return start_.Val + static_cast<double>(elapsedMs_) / kMsPerDay;
}

void ManualClock::Advance(std::int64_t ms) {
    if (ms <= 0) {
        return;
    }
    if (ClockTimer::CallbackBusy() || &CurrentClock() != this) {
        elapsedMs_ += ms;
        return;
    }
    const std::int64_t targetMs = elapsedMs_ + ms;
    for (ClockTimer* timer = ClockTimer::First();
         timer != nullptr && timer->DueMs() <= std::max(targetMs, elapsedMs_); timer = ClockTimer::First()) {
        elapsedMs_ = std::max(elapsedMs_, timer->DueMs());
        timer->Fire(elapsedMs_);
    }
    elapsedMs_ = std::max(elapsedMs_, targetMs);
}

Clock& CurrentClock() {
    return installed ? *installed : TheRealClock();
}

void InstallClock(Clock* clock) {
    CurrentClock().WakeAt(std::nullopt);
    installed = clock;
    ClockTimer::RestartAll();
}

} // namespace kvr
