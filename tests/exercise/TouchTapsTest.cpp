#include "exercise/TouchTaps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// At 96 pixels an inch the tolerance is 19 px and a corner 45 px square.
constexpr int kPpi = 96;
constexpr int kWidth = 1024;

// Two pictures side by side and the window around them.
constexpr TouchTarget kPicture1{1, 100, 100, 200, 200};
constexpr TouchTarget kPicture2{2, 350, 100, 200, 200};
constexpr TouchTarget kWindow{0, 0, 0, kWidth, 768};

struct Step {
    enum class Kind { Down, Move, Up, Cancel } kind;
    int x = 0;
    int y = 0;
    TouchTarget under = kWindow;
    std::int64_t ms = 0;
};
using K = Step::Kind;

struct TapCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::optional<int>> taps; // what each lifting tapped
};

class Taps : public ::testing::TestWithParam<TapCase> {};

TEST_P(Taps, AreThePictureWhereTheFingerWentDown) {
    const TapCase& c = GetParam();
    TouchTaps taps(kPpi);
    ASSERT_EQ(taps.TolerancePx(), 19);
    std::vector<std::optional<int>> tapped;
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case K::Down:
            taps.Down(step.x, step.y, kWidth, step.under, step.ms);
            break;
        case K::Move:
            taps.Move(step.x, step.y, step.under);
            break;
        case K::Up:
            tapped.push_back(taps.Up(step.x, step.y, step.under, step.ms));
            break;
        case K::Cancel:
            taps.Cancel();
            break;
        }
    }
    EXPECT_EQ(tapped, c.taps);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, Taps,
    ::testing::Values(
        TapCase{"onAPicture", {{K::Down, 150, 150, kPicture1}, {K::Up, 170, 160, kPicture1}}, {1}},
        // A trembling hand: lifted on the window beside the picture.
        TapCase{"liftedWithinTheTolerance", {{K::Down, 150, 150, kPicture1}, {K::Up, 318, 150}}, {1}},
        TapCase{"liftedFurtherAway", {{K::Down, 150, 150, kPicture1}, {K::Up, 320, 150}}, {std::nullopt}},
        TapCase{"drawnAwayAndBack",
                {{K::Down, 150, 150, kPicture1}, {K::Move, 330, 150}, {K::Up, 150, 150, kPicture1}},
                {std::nullopt}},
        TapCase{
            "drawnOntoAnotherPicture",
            {{K::Down, 290, 150, kPicture1}, {K::Move, 360, 150, kPicture2}, {K::Up, 360, 150, kPicture2}},
            {std::nullopt}},
        TapCase{
            "fromTheWindowOntoAPicture", {{K::Down, 50, 600}, {K::Up, 150, 150, kPicture1}}, {std::nullopt}},
        TapCase{"onTheWindow", {{K::Down, 50, 600}, {K::Up, 700, 650}}, {0}},
        // A bouncing finger: the second tap within 300 ms is the first again.
        TapCase{"twiceWithin300Ms",
                {{K::Down, 150, 150, kPicture1, 0},
                 {K::Up, 150, 150, kPicture1, 10},
                 {K::Down, 400, 150, kPicture2, 40},
                 {K::Up, 400, 150, kPicture2, 50},
                 {K::Down, 400, 150, kPicture2, 309},
                 {K::Up, 400, 150, kPicture2, 320}},
                {1, std::nullopt, std::nullopt}},
        TapCase{"twice300MsApart",
                {{K::Down, 150, 150, kPicture1, 0},
                 {K::Up, 150, 150, kPicture1, 10},
                 {K::Down, 400, 150, kPicture2, 310},
                 {K::Up, 400, 150, kPicture2, 320}},
                {1, 2}},
        TapCase{"takenAwayByTheWindowSystem",
                {{K::Down, 150, 150, kPicture1}, {K::Cancel}, {K::Up, 150, 150, kPicture1}},
                {std::nullopt}}),
    [](const ::testing::TestParamInfo<TapCase>& row) { return std::string(row.param.name); });

struct HoldCase {
    const char* name;
    int x;
    int y;
    std::optional<int> movedX; // drawn there while held
    std::int64_t heldMs;
    TouchTaps::Held held;
};

class CornerPresses : public ::testing::TestWithParam<HoldCase> {};

TEST_P(CornerPresses, AskForThePauseOrTheEndOnceHeldTwoSeconds) {
    const HoldCase& c = GetParam();
    TouchTaps taps(kPpi);
    taps.Down(c.x, c.y, kWidth, kWindow, 1000);
    if (c.movedX) {
        taps.Move(*c.movedX, c.y, kWindow);
    }
    EXPECT_EQ(taps.HeldFor(1000 + c.heldMs), c.held);
    if (c.held != TouchTaps::Held::None) {
        EXPECT_EQ(taps.HeldFor(1000 + c.heldMs + 100), TouchTaps::Held::None) << "once";
        EXPECT_EQ(taps.Up(c.x, c.y, kWindow, 1000 + c.heldMs), std::nullopt) << "the press is no tap";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, CornerPresses,
    ::testing::Values(HoldCase{"topLeftPauses", 10, 10, std::nullopt, 2000, TouchTaps::Held::Pause},
                      HoldCase{"topRightEnds", kWidth - 10, 40, std::nullopt, 2000, TouchTaps::Held::End},
                      HoldCase{"notYet", 10, 10, std::nullopt, 1900, TouchTaps::Held::None},
                      HoldCase{"trembleInTheCorner", 10, 10, 55, 2000, TouchTaps::Held::Pause},
                      HoldCase{"drawnOutOfTheCorner", 10, 10, 70, 2000, TouchTaps::Held::None},
                      HoldCase{"belowTheCorner", 10, 50, std::nullopt, 5000, TouchTaps::Held::None},
                      HoldCase{"theTopMiddle", kWidth / 2, 10, std::nullopt, 5000, TouchTaps::Held::None}),
    [](const ::testing::TestParamInfo<HoldCase>& row) { return std::string(row.param.name); });

} // namespace
