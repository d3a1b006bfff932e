#include "ClockWake.h"

#include <cstdio>

namespace kvr {
namespace {

ClockWake::TimerMaker registeredMaker = nullptr;

void SayNoEventLoopOnce() {
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr, "No event loop: timers cannot fire.\n");
    }
}

} // namespace

void ClockWake::RegisterTimerMaker(TimerMaker maker) {
    registeredMaker = maker;
}

ClockWake::ClockWake(std::function<void()> onWake) : onWake_(std::move(onWake)) {}

ClockWake::~ClockWake() = default;

void ClockWake::Arm(std::int64_t delayMs) {
    if (!timer_ && registeredMaker != nullptr) {
        timer_ = registeredMaker(onWake_);
    }
    if (!timer_) {
        SayNoEventLoopOnce();
        return;
    }
    timer_->Arm(delayMs);
}

void ClockWake::Cancel() {
    if (timer_) {
        timer_->Cancel();
    }
}

} // namespace kvr
