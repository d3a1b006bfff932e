// The cost of one 100 ms timer tick in the platform layer.
#include "platform/EventLoop.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include <benchmark/benchmark.h>

namespace {

const TDateTime kStart = EncodeDate(2024, 3, 1);

struct CountingTimer {
    explicit CountingTimer(int intervalMs) {
        timer.SetInterval(intervalMs);
        timer.OnTimer = [this](TComponent*) { ++ticks; };
    }
    TTimer timer{nullptr};
    std::int64_t ticks = 0;
};

// One tick dispatched by the manual clock: find the due timer, reschedule it,
// call the handler.
void ManualClockTick(benchmark::State& state) {
    kvr::ManualClock clock(kStart);
    kvr::InstalledClock installed(clock);
    CountingTimer training(100);
    for (auto _ : state) {
        clock.Advance(100);
    }
    benchmark::DoNotOptimize(training.ticks);
    state.SetItemsProcessed(training.ticks);
}
BENCHMARK(ManualClockTick);

// The exercise window's two timers (100 ms and 350 ms), stepped by 100 ms.
void ManualClockTickWithBlinkTimer(benchmark::State& state) {
    kvr::ManualClock clock(kStart);
    kvr::InstalledClock installed(clock);
    CountingTimer training(100);
    CountingTimer blink(350);
    for (auto _ : state) {
        clock.Advance(100);
    }
    state.SetItemsProcessed(training.ticks + blink.ticks);
}
BENCHMARK(ManualClockTickWithBlinkTimer);

// One tick through the Qt event loop: the fast clock's wake-up, the tick,
// and arming the next wake-up (the path of the real clock without the wait).
void EventLoopTick(benchmark::State& state) {
    kvr::EnsureEventLoop();
    kvr::FastClock clock(kStart);
    kvr::InstalledClock installed(clock);
    CountingTimer training(100);
    for (auto _ : state) {
        const std::int64_t before = training.ticks;
        while (training.ticks == before) {
            kvr::ProcessPendingEvents();
        }
    }
    state.SetItemsProcessed(training.ticks);
}
BENCHMARK(EventLoopTick);

// A real 100 ms tick: the CPU time it costs, and how late it comes after its
// due time on average.
void RealClockTick(benchmark::State& state) {
    kvr::EnsureEventLoop();
    CountingTimer training(100);
    std::int64_t lateMs = 0;
    std::int64_t dueMs = kvr::CurrentClock().ElapsedMs() + 100;
    training.timer.OnTimer = [&](TComponent*) {
        ++training.ticks;
        lateMs += kvr::CurrentClock().ElapsedMs() - dueMs;
        dueMs += 100;
    };
    for (auto _ : state) {
        const std::int64_t before = training.ticks;
        kvr::RunEventLoopUntil([&] { return training.ticks > before; }, 1000);
    }
    state.counters["late_ms"] = static_cast<double>(lateMs) / static_cast<double>(training.ticks);
}
BENCHMARK(RealClockTick)->Iterations(20)->Unit(benchmark::kMicrosecond);

} // namespace
