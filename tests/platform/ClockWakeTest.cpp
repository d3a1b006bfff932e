// The clocks' wake-ups as the core has them: made by whatever event loop is
// registered, here a pretend one whose wake-ups the test fires by hand.
#include "platform/core/ClockWake.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

const TDateTime kStart = EncodeDate(2024, 3, 1) + EncodeTime(9, 0, 0, 0);

class HandWake final : public kvr::ClockWake::Timer {
public:
    explicit HandWake(std::function<void()> wake) : onWake(std::move(wake)) {}
    void Arm(std::int64_t delayMs) override { armedMs = delayMs; }
    void Cancel() override { armedMs.reset(); }

    std::function<void()> onWake;
    std::optional<std::int64_t> armedMs;
};

// The wake-ups made while it lasts; none is registered once it is gone, as
// in a process without the user-interface layer.
class HandWakes : public testing::Test {
protected:
    ~HandWakes() override {
        kvr::ClockWake::RegisterTimerMaker(nullptr);
        made.clear();
    }
    static void Register() { kvr::ClockWake::RegisterTimerMaker(&Make); }
    static std::unique_ptr<kvr::ClockWake::Timer> Make(std::function<void()> onWake) {
        auto wake = std::make_unique<HandWake>(std::move(onWake));
        made.push_back(wake.get());
        return wake;
    }
    // A timer of `intervalMs` that counts its ticks.
    std::unique_ptr<TTimer> CountingTimer(int intervalMs) {
        auto timer = std::make_unique<TTimer>(nullptr);
        timer->OnTimer = [this](TComponent*) { ++ticks; };
        timer->SetInterval(intervalMs);
        return timer;
    }

    static inline std::vector<HandWake*> made;
    int ticks = 0;
};

TEST_F(HandWakes, TheClocksArmCancelAndWakeThroughTheRegisteredEventLoop) {
    Register();
    kvr::FastClock clock(kStart);
    const kvr::InstalledClock installed(clock);
    auto timer = CountingTimer(100);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->armedMs, 0);

    made[0]->onWake();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.ElapsedMs(), 100);
    EXPECT_EQ(made[0]->armedMs, 0);

    timer->SetEnabled(false);
    EXPECT_EQ(made[0]->armedMs, std::nullopt);
    EXPECT_EQ(made.size(), 1u);
}

// The real clock is made on first use, which may come before the
// user-interface layer is loaded.
TEST_F(HandWakes, AClockArmedBeforeAnEventLoopIsRegisteredWakesThroughTheOneRegisteredLater) {
    kvr::FastClock clock(kStart);
    const kvr::InstalledClock installed(clock);
    auto timer = CountingTimer(100);
    EXPECT_TRUE(made.empty());

    Register();
    timer->SetInterval(50);
    ASSERT_EQ(made.size(), 1u);
    made[0]->onWake();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.ElapsedMs(), 50);
}

} // namespace
