#include "Clock.h"

#include <chrono>

namespace kvr {
namespace {

std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RealClock& TheRealClock() {
    static RealClock clock;
    return clock;
}

Clock* installed = nullptr;

} // namespace

RealClock::RealClock() : startNs_(SteadyNs()) {}

std::int64_t RealClock::ElapsedMs() const {
    return (SteadyNs() - startNs_) / 1'000'000;
}

TDateTime RealClock::Now() const {
    return SystemTimeToDateTime(std::chrono::system_clock::now());
}

ManualClock::ManualClock(TDateTime start) : start_(start) {}

TDateTime ManualClock::Now() const {
    return start_.Val + static_cast<double>(elapsedMs_) / 86'400'000.0;
}

void ManualClock::Advance(std::int64_t ms) {
    if (ms > 0) {
        elapsedMs_ += ms;
    }
}

Clock& CurrentClock() {
    return installed ? *installed : TheRealClock();
}

void InstallClock(Clock* clock) {
    installed = clock;
}

} // namespace kvr
