#include "platform/core/Timer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kvrtest::ScopedManualClock;

const TDateTime kStart = EncodeDate(2024, 3, 1) + EncodeTime(9, 0, 0, 0);

// Keeps "name@ms" for every tick, with the reading of the clock in force.
class TickLog {
public:
    std::unique_ptr<TTimer> Timer(const std::string& name, int intervalMs, bool enabled = true) {
        auto timer = std::make_unique<TTimer>(nullptr);
        timer->SetEnabled(false);
        timer->SetInterval(intervalMs);
        timer->OnTimer = [this, name](TComponent*) { Add(name); };
        timer->SetEnabled(enabled);
        return timer;
    }
    void Add(const std::string& name) {
        ticks.push_back(name + "@" + std::to_string(kvr::CurrentClock().ElapsedMs()));
    }
    std::vector<std::string> ticks;
};

using Ticks = std::vector<std::string>;

TEST(Timer, DueTimersFireInTheOrderOfTheirDueTimesAtThoseTimes) {
    ScopedManualClock manual(kStart);
    TickLog log;
    auto training = log.Timer("training", 100);
    auto blink = log.Timer("blink", 350);
    TDateTime nowAtBlink;
    blink->OnTimer = [&](TComponent*) {
        nowAtBlink = Now();
        log.Add("blink");
    };
    manual.clock.Advance(700);
    // At 700 both are due: the one started first fires first.
    EXPECT_EQ(log.ticks, (Ticks{"training@100", "training@200", "training@300", "blink@350", "training@400",
                                "training@500", "training@600", "training@700", "blink@700"}));
    EXPECT_DOUBLE_EQ(nowAtBlink, kStart + 700.0 / 86'400'000.0);
    EXPECT_EQ(manual.clock.ElapsedMs(), 700);
}

TEST(Timer, StartsWithTheDefaultsOfTheComponent) {
    ScopedManualClock manual(kStart);
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TComponent* sender) { ticks += sender == &timer ? 1 : 100; };
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    manual.clock.Advance(999);
    EXPECT_EQ(ticks, 0);
    manual.clock.Advance(1);
    EXPECT_EQ(ticks, 1);
}

// A change at 150 ms to a 100 ms timer started at 0, then the clock run to 600 ms.
struct ChangeCase {
    const char* name;
    void (*change)(TTimer&);
    Ticks expected;
};

void PrintTo(const ChangeCase& row, std::ostream* out) {
    *out << row.name;
}

class TimerChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(TimerChange, TakesEffectFromTheTimeOfTheChange) {
    ScopedManualClock manual(kStart);
    TickLog log;
    auto timer = log.Timer("t", 100);
    manual.clock.Advance(150);
    GetParam().change(*timer);
    manual.clock.Advance(450);
    EXPECT_EQ(log.ticks, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TimerChange,
    testing::Values(
        ChangeCase{"disable", [](TTimer& timer) { timer.SetEnabled(false); }, Ticks{"t@100"}},
        ChangeCase{"disableAndEnableRestartsThePeriod",
                   [](TTimer& timer) {
                       timer.SetEnabled(false);
                       timer.SetEnabled(true);
                   },
                   Ticks{"t@100", "t@250", "t@350", "t@450", "t@550"}},
        ChangeCase{"enableWhileRunningChangesNothing", [](TTimer& timer) { timer.SetEnabled(true); },
                   Ticks{"t@100", "t@200", "t@300", "t@400", "t@500", "t@600"}},
        ChangeCase{"newIntervalRestartsThePeriod", [](TTimer& timer) { timer.SetInterval(200); },
                   Ticks{"t@100", "t@350", "t@550"}},
        ChangeCase{"sameIntervalChangesNothing", [](TTimer& timer) { timer.SetInterval(100); },
                   Ticks{"t@100", "t@200", "t@300", "t@400", "t@500", "t@600"}},
        ChangeCase{"zeroIntervalStops", [](TTimer& timer) { timer.SetInterval(0); }, Ticks{"t@100"}}),
    [](const testing::TestParamInfo<ChangeCase>& row) { return row.param.name; });

TEST(Timer, AZeroIntervalTimerStartsOnceGivenAnInterval) {
    ScopedManualClock manual(kStart);
    TickLog log;
    auto timer = log.Timer("t", 0);
    manual.clock.Advance(1000);
    timer->SetInterval(300);
    manual.clock.Advance(600);
    EXPECT_EQ(log.ticks, (Ticks{"t@1300", "t@1600"}));
}

TEST(Timer, AHandlerMayStopOrDestroyItsOwnTimer) {
    ScopedManualClock manual(kStart);
    TickLog log;
    auto stopping = log.Timer("stopping", 100);
    stopping->OnTimer = [&](TComponent* sender) {
        log.Add("stopping");
        static_cast<TTimer*>(sender)->SetEnabled(false);
    };
    auto* destroyed = new TTimer(nullptr);
    destroyed->SetInterval(100);
    destroyed->OnTimer = [&](TComponent* sender) {
        log.Add("destroyed");
        delete sender;
    };
    auto other = log.Timer("other", 100);
    manual.clock.Advance(300);
    EXPECT_EQ(log.ticks, (Ticks{"stopping@100", "destroyed@100", "other@100", "other@200", "other@300"}));
}

TEST(Timer, AnExceptionFromAHandlerComesOutOfAdvanceAndTheTimersGoOn) {
    ScopedManualClock manual(kStart);
    TickLog log;
    auto thrower = log.Timer("thrower", 100);
    thrower->OnTimer = [&](TComponent*) {
        log.Add("thrower");
        if (log.ticks.size() == 1) {
            throw std::runtime_error("broken picture");
        }
    };
    auto other = log.Timer("other", 150);
    EXPECT_THROW(manual.clock.Advance(100), std::runtime_error);
    manual.clock.Advance(200);
    EXPECT_EQ(log.ticks, (Ticks{"thrower@100", "other@150", "thrower@200", "thrower@300", "other@300"}));
}

TEST(Timer, IsDestroyedWithItsOwner) {
    ScopedManualClock manual(kStart);
    auto* owner = new TComponent(nullptr);
    auto* timer = new TTimer(owner);
    int ticks = 0;
    timer->SetInterval(100);
    timer->OnTimer = [&](TComponent*) { ++ticks; };
    manual.clock.Advance(100);
    delete owner;
    manual.clock.Advance(1000);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, TicksFallingDueWhileTheThreadIsBlockedFireOnceEach) {
    ScopedManualClock manual(kStart);
    TickLog log;
    auto slow = log.Timer("slow", 100);
    auto other = log.Timer("other", 150);
    bool blocked = false;
    slow->OnTimer = [&](TComponent*) {
        log.Add("slow");
        if (!blocked) {
            blocked = true;
            manual.clock.Advance(350); // the handler keeps the thread for 3.5 periods
        }
    };
    manual.clock.Advance(100);
    // After the block each timer fires once, the earlier due first, and its
    // period starts again from there.
    EXPECT_EQ(log.ticks, (Ticks{"slow@100", "other@450", "slow@450"}));
    manual.clock.Advance(150);
    EXPECT_EQ(log.ticks, (Ticks{"slow@100", "other@450", "slow@450", "slow@550", "other@600"}));
}

TEST(Timer, ATickLateByExactlyOnePeriodIsNotRepeated) {
    ScopedManualClock manual(kStart);
    TickLog log;
    auto late = log.Timer("late", 100);
    auto blocker = log.Timer("blocker", 50);
    blocker->OnTimer = [&](TComponent*) {
        log.Add("blocker");
        if (log.ticks.size() == 1) {
            manual.clock.Advance(150); // "late" falls due at 100 and fires at 200
        }
    };
    manual.clock.Advance(300);
    EXPECT_EQ(log.ticks,
              (Ticks{"blocker@50", "late@200", "blocker@200", "blocker@250", "late@300", "blocker@300"}));
}

TEST(Timer, RunningTimersMoveToANewlyInstalledClock) {
    kvr::ManualClock second(kStart); // outlives the time it is installed
    ScopedManualClock first(kStart);
    TickLog log;
    auto timer = log.Timer("t", 100);
    first.clock.Advance(50);
    kvr::InstallClock(&second);
    first.clock.Advance(100); // no longer in force: moves only its own time
    second.Advance(99);
    EXPECT_TRUE(log.ticks.empty());
    second.Advance(1);
    EXPECT_EQ(log.ticks, (Ticks{"t@100"}));
    timer.reset();
}

} // namespace
