// The clocks that fire their timers through the Qt event loop.
#include "platform/EventLoop.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

const TDateTime kStart = EncodeDate(2024, 3, 1) + EncodeTime(9, 0, 0, 0);
constexpr std::int64_t kPatienceMs = 10'000;

class InstalledClock {
public:
    explicit InstalledClock(kvr::Clock& clock) {
        kvr::EnsureEventLoop();
        kvr::InstallClock(&clock);
    }
    InstalledClock(const InstalledClock&) = delete;
    InstalledClock& operator=(const InstalledClock&) = delete;
    ~InstalledClock() { kvr::InstallClock(nullptr); }
};

struct Tick {
    int timer = 0;
    std::int64_t atMs = 0;
    bool operator==(const Tick&) const = default;
};

// Timers numbered from 0 that note their ticks with the clock's reading.
class Timers {
public:
    void Add(int intervalMs) {
        auto timer = std::make_unique<TTimer>(nullptr);
        timer->SetInterval(intervalMs);
        const int number = static_cast<int>(timers_.size());
        timer->OnTimer = [this, number](TComponent*) {
            ticks.push_back({number, kvr::CurrentClock().ElapsedMs()});
            if (onTick) {
                onTick();
            }
        };
        timers_.push_back(std::move(timer));
    }
    bool RunUntil(std::size_t tickCount) {
        return kvr::RunEventLoopUntil([&] { return ticks.size() >= tickCount; }, kPatienceMs);
    }
    std::vector<Tick> ticks;
    std::function<void()> onTick;

private:
    std::vector<std::unique_ptr<TTimer>> timers_;
};

TEST(FastClock, FiresTimersBackToBackJumpingToEachDueTime) {
    kvr::FastClock fast(kStart);
    InstalledClock installed(fast);
    Timers timers;
    timers.Add(100);
    timers.Add(350);
    ASSERT_TRUE(timers.RunUntil(9));
    timers.ticks.resize(9);
    EXPECT_EQ(timers.ticks,
              (std::vector<Tick>{
                  {0, 100}, {0, 200}, {0, 300}, {1, 350}, {0, 400}, {0, 500}, {0, 600}, {0, 700}, {1, 700}}));
    EXPECT_DOUBLE_EQ(fast.Now(), kStart + static_cast<double>(fast.ElapsedMs()) / 86'400'000.0);
}

// A handler that throws (a picture that does not decode, say) must not take
// the clock's wake-up with it: every timer goes on, the thrower included.
TEST(FastClock, TimersGoOnAfterAHandlerThrew) {
    kvrtest::ScopedMessages messages; // no loop of the application runs: the error is shown
    kvr::FastClock fast(kStart);
    InstalledClock installed(fast);
    Timers timers;
    timers.Add(100);
    timers.Add(350);
    timers.onTick = [&] {
        if (timers.ticks.size() == 2) {
            throw std::runtime_error("broken picture");
        }
    };
    ASSERT_TRUE(timers.RunUntil(6));
    timers.ticks.resize(6);
    EXPECT_EQ(timers.ticks, (std::vector<Tick>{{0, 100}, {0, 200}, {0, 300}, {1, 350}, {0, 400}, {0, 500}}));
    ASSERT_EQ(messages.recorder.messages.size(), 1u);
    EXPECT_EQ(messages.recorder.messages[0].text, "broken picture");
}

TEST(FastClock, StandsStillWithoutATimer) {
    kvr::FastClock fast(kStart);
    InstalledClock installed(fast);
    fast.Wait(5000);
    kvr::ProcessPendingEvents();
    EXPECT_EQ(fast.ElapsedMs(), 0);
}

TEST(ScaledClock, RunsSpeedTimesAsFastFromTheTimeOfItsCreation) {
    const auto before = std::chrono::steady_clock::now();
    const TDateTime nowBefore = kvr::RealClock().Now();
    kvr::ScaledClock scaled(20.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::int64_t elapsedMs = scaled.ElapsedMs();
    const auto realMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    EXPECT_GE(elapsedMs, 200);
    EXPECT_LE(static_cast<double>(elapsedMs), realMs * 20.0);
    EXPECT_GE(scaled.Now(), nowBefore + 200.0 / 86'400'000.0);
    const std::int64_t waitFrom = scaled.ElapsedMs();
    scaled.Wait(400); // 20 ms of real time
    EXPECT_GE(scaled.ElapsedMs() - waitFrom, 400);
}

TEST(ScaledClock, FiresTimersSpeedTimesAsOftenAndNeverEarly) {
    kvr::ScaledClock scaled(50.0);
    InstalledClock installed(scaled);
    Timers timers;
    timers.Add(100); // every 2 ms of real time
    ASSERT_TRUE(timers.RunUntil(5));
    for (std::size_t i = 0; i < timers.ticks.size(); ++i) {
        EXPECT_GE(timers.ticks[i].atMs, 100 * static_cast<std::int64_t>(i + 1)) << "tick " << i;
    }
}

TEST(ScaledClock, RefusesASpeedThatIsNotAPositiveNumber) {
    for (const double speed : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(kvr::ScaledClock{speed}, std::invalid_argument) << speed;
    }
}

// The real clock: a tick that falls due while the thread is blocked comes
// once when the event loop runs again, and the period starts from there. A
// handler reads the clock a moment after its tick was scheduled from it, so
// the readings may lie 1 ms closer than the interval.
TEST(RealClock, TicksMissedWhileBlockedFireOnceNotQueued) {
    kvr::EnsureEventLoop();
    const std::int64_t intervalMs = 20;
    Timers timers;
    timers.Add(static_cast<int>(intervalMs));
    ASSERT_TRUE(timers.RunUntil(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * intervalMs)); // ten periods blocked
    const std::int64_t blockEndMs = kvr::CurrentClock().ElapsedMs();
    kvr::ProcessPendingEvents();
    ASSERT_EQ(timers.ticks.size(), 2u);
    EXPECT_GE(timers.ticks[1].atMs, blockEndMs);
    ASSERT_TRUE(timers.RunUntil(3));
    EXPECT_GE(timers.ticks[2].atMs - timers.ticks[1].atMs, intervalMs - 1);
}

TEST(RealClock, AHandlerThatBlocksGetsOneTickAfterItNotABurst) {
    kvr::EnsureEventLoop();
    const std::int64_t intervalMs = 20;
    Timers timers;
    timers.Add(static_cast<int>(intervalMs));
    timers.onTick = [&] {
        if (timers.ticks.size() == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * intervalMs));
        }
    };
    ASSERT_TRUE(timers.RunUntil(4));
    // From the tick after the block on, the period runs from that tick.
    for (std::size_t i = 2; i < timers.ticks.size(); ++i) {
        const auto periods = static_cast<std::int64_t>(i - 1);
        EXPECT_GE(timers.ticks[i].atMs - timers.ticks[1].atMs, periods * intervalMs - 1) << "tick " << i;
    }
    EXPECT_GE(timers.ticks[1].atMs - timers.ticks[0].atMs, 10 * intervalMs);
}

} // namespace
