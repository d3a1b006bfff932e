// A finger on the exercise window: real touch events from a touch-screen
// device through Qt's touch path, as a touch screen's driver hands them over
// (and as Qt's mouse emulation would turn them into clicks, were the window
// not taking them as touch).
#include "ExerciseFixture.h"

#include "controlbar/ControlPanel.h"
#include "platform/NativeWidget.h"
#include "platform/UiTesting.h"

#include <QPointingDevice>
#include <QWidget>
#include <QtTest/qtesttouch.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kvrtest::ExerciseFixture;
using enum TrainingState;

// The devices of the answers handed to the host, in order.
std::vector<int>* devices = nullptr;

void KeepDevice(const ANSWER_RECORD& answer) {
    devices->push_back(answer.device);
}

QPointingDevice* TouchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

class Touch : public ExerciseFixture {
protected:
    Touch() { devices = &answered; }
    ~Touch() override { devices = nullptr; }

    // A board of six, its answers told to the test; mouse and touch as given.
    void StartWith(bool mouse, bool touch) {
        Load(kvrtest::BasicContent(1, 8));
        data->answerCallback = KeepDevice;
        Panel().CkMysz->SetChecked(mouse);
        Panel().CkEkran->SetChecked(touch);
        Start();
    }

    QWidget* Widget() const { return kvr::NativeWidget(*window); }
    void Down(QPoint at) { QTest::touchEvent(Widget(), TouchScreen()).press(0, at); }
    void MoveTo(QPoint at) { QTest::touchEvent(Widget(), TouchScreen()).move(0, at); }
    void Up(QPoint at) { QTest::touchEvent(Widget(), TouchScreen()).release(0, at); }
    void Tap(QPoint at) {
        Down(at);
        Up(at);
    }
    void Advance(int ms) { clock.clock.Advance(ms); }

    // A control's bounds on the window.
    QRect Bounds(const TControl& control) const {
        QPoint at(control.Left(), control.Top());
        for (const TControl* on = control.Parent(); on != nullptr && on != window.get(); on = on->Parent()) {
            at += QPoint(on->Left(), on->Top());
        }
        return {at, QSize(control.Width(), control.Height())};
    }
    QPoint Centre(const TControl& control) const { return Bounds(control).center(); }

    std::vector<int> answered;
};

// --- Which device answers -------------------------------------------------------------

struct DeviceCase {
    const char* name;
    bool mouse;                // "mysz"
    bool touch;                // "ekran dotykowy"
    bool tap;                  // a tap, else a click
    std::optional<int> device; // the answer's device; none: no answer
};

class Devices : public Touch, public ::testing::WithParamInterface<DeviceCase> {};

// A tap answers exactly when the touch screen is ticked, a click when the
// mouse is, each whatever the other says.
TEST_P(Devices, AnswerWhenTheirSettingIsTicked) {
    const DeviceCase& c = GetParam();
    StartWith(c.mouse, c.touch);
    ASSERT_TRUE(TickUntilState(stAnswer));
    const int right = window->currentTask.correctPosition;
    if (c.tap) {
        Tap(Centre(*Picture(right)));
    } else {
        ClickPicture(right);
    }
    if (!c.device) {
        EXPECT_EQ(State(), stAnswer) << "no answer";
        EXPECT_TRUE(answered.empty());
        return;
    }
    EXPECT_EQ(State(), stAnswered);
    EXPECT_EQ(window->currentTask.chosenPosition, right);
    EXPECT_EQ(answered, std::vector<int>{*c.device});
}

INSTANTIATE_TEST_SUITE_P(Exercise, Devices,
                         ::testing::Values(DeviceCase{"tapWithBoth", true, true, true, adTouch},
                                           DeviceCase{"tapWithTouchOnly", false, true, true, adTouch},
                                           // Qt's mouse emulation would make a click of it.
                                           DeviceCase{"tapWithMouseOnly", true, false, true, std::nullopt},
                                           DeviceCase{"tapWithNeither", false, false, true, std::nullopt},
                                           DeviceCase{"clickWithBoth", true, true, false, adMouse},
                                           DeviceCase{"clickWithTouchOnly", false, true, false, std::nullopt},
                                           DeviceCase{"clickWithMouseOnly", true, false, false, adMouse},
                                           DeviceCase{"clickWithNeither", false, false, false, std::nullopt}),
                         [](const ::testing::TestParamInfo<DeviceCase>& row) {
                             return std::string(row.param.name);
                         });

// --- Where the finger goes -----------------------------------------------------------------

// Where a finger goes, from picture 1 (the top left of the board of six).
struct GestureCase {
    const char* name;
    std::vector<QPoint> (*path)(const QRect& first, const QRect& second, int tolerance);
    bool answers; // with picture 1
};

class Gestures : public Touch, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(Gestures, AnswerThePictureWhereTheFingerWentDown) {
    const GestureCase& c = GetParam();
    StartWith(false, true);
    ASSERT_TRUE(TickUntilState(stAnswer));
    const int tolerance = TouchTaps(Screen->PixelsPerInch()).TolerancePx();
    const std::vector<QPoint> path = c.path(Bounds(*Picture(1)), Bounds(*Picture(2)), tolerance);
    Down(path.front());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        MoveTo(path[i]);
    }
    Up(path.back());
    if (c.answers) {
        EXPECT_EQ(State(), stAnswered);
        EXPECT_EQ(window->currentTask.chosenPosition, 1);
    } else {
        EXPECT_EQ(State(), stAnswer);
        EXPECT_TRUE(answered.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, Gestures,
    ::testing::Values(
        GestureCase{"releasedInside",
                    [](const QRect& p, const QRect&, int) {
                        return std::vector<QPoint>{p.center(), p.center() + QPoint(p.width() / 4, 5)};
                    },
                    true},
        // A tremor: lifted a few millimetres above the picture, on the window.
        GestureCase{"releasedJustOutside",
                    [](const QRect& p, const QRect&, int tolerance) {
                        return std::vector<QPoint>{p.center(), {p.center().x(), p.top() - tolerance + 3}};
                    },
                    true},
        GestureCase{"releasedFarOutside",
                    [](const QRect& p, const QRect&, int tolerance) {
                        return std::vector<QPoint>{p.center(), {p.center().x(), p.top() - tolerance - 5}};
                    },
                    false},
        GestureCase{"drawnAcrossTwoPictures",
                    [](const QRect& p, const QRect& q, int) {
                        return std::vector<QPoint>{p.center(), q.center(), q.center()};
                    },
                    false},
        GestureCase{"drawnAcrossAndBack",
                    [](const QRect& p, const QRect& q, int) {
                        return std::vector<QPoint>{p.center(), q.center(), p.center()};
                    },
                    false}),
    [](const ::testing::TestParamInfo<GestureCase>& row) { return std::string(row.param.name); });

// --- Taps that come again ----------------------------------------------------------------

// A finger that bounces, tapping every 30 ms: the first tap answers, the
// others are the same tap and neither answer nor cut the feedback short.
TEST_F(Touch, TapsThirtyMillisecondsApartCountOnce) {
    StartWith(false, true);
    ASSERT_TRUE(TickUntilState(stAnswer));
    const QPoint right = Centre(*Picture(window->currentTask.correctPosition));
    for (int tap = 0; tap < 10; ++tap) {
        Tap(right);
        Advance(30);
    }
    EXPECT_EQ(State(), stResult) << "the feedback shows its full time";
    EXPECT_EQ(answered, std::vector<int>{adTouch});
    EXPECT_EQ(data->currentLevel.total, 1);
}

// During the feedback a tap gives no second answer: "ŹLE" stays, and the
// result after a right answer ends early as a click ends it.
TEST_F(Touch, ATapDuringTheFeedbackCountsNothing) {
    StartWith(false, true);
    ASSERT_TRUE(TickUntilState(stAnswer));
    Tap(Centre(*Picture(WrongSlot())));
    ASSERT_TRUE(TickUntilState(stWrong));
    Advance(500);
    Tap(Centre(*Picture(window->currentTask.correctPosition)));
    EXPECT_EQ(State(), stWrong);
    ASSERT_TRUE(TickUntilState(stAnswer));
    Tap(Centre(*Picture(window->currentTask.correctPosition)));
    ASSERT_TRUE(TickUntilState(stResult));
    Advance(500);
    Tap(Centre(*Picture(window->currentTask.correctPosition)));
    EXPECT_EQ(State(), stNextTask);
    EXPECT_EQ(answered, (std::vector<int>{adTouch, adTouch}));
    EXPECT_EQ(data->currentLevel.total, 2);
}

// --- The therapist's corners -----------------------------------------------------------------

TEST_F(Touch, TwoSecondsInATopCornerPauseAndEndTheTraining) {
    StartWith(false, false); // whatever the devices: the keys act whatever they say too
    ASSERT_TRUE(TickUntilState(stAnswer));
    const QPoint topLeft(5, 5);
    const QPoint topRight(window->ClientWidth() - 5, 5);
    Down(topLeft);
    Advance(1900);
    EXPECT_EQ(State(), stAnswer) << "not yet";
    Advance(200);
    EXPECT_EQ(State(), stPause);
    EXPECT_EQ(MainText(), "PAUZA");
    Up(topLeft);
    EXPECT_EQ(State(), stPause) << "its lifting is no tap";
    Down(topLeft);
    Advance(2100);
    Up(topLeft);
    EXPECT_EQ(State(), stAnswer) << "resumed";
    Down(topRight);
    MoveTo(QPoint(window->ClientWidth() / 2, 200));
    Advance(2100);
    Up(QPoint(window->ClientWidth() / 2, 200));
    EXPECT_EQ(State(), stAnswer) << "drawn out of the corner";
    Advance(400);
    Down(topRight);
    Advance(2100);
    EXPECT_EQ(State(), stEnd);
    EXPECT_EQ(MainText(), "KONIEC TRENINGU");
    Up(topRight);
    Advance(400);
    Down(topRight);
    Advance(2100);
    EXPECT_TRUE(Closed()) << "at the end it closes, as Esc does";
}

// --- The message text ------------------------------------------------------------------------

// The message is the window's: a click or a tap on its text is one on the
// window, which goes on from the instruction and closes the end.
TEST_F(Touch, TheMessageTextPassesClicksAndTapsToTheWindow) {
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "click");
        StartWith(true, true);
        ASSERT_EQ(State(), stInstruction);
        const QPoint text = Centre(*window->LMainInfo);
        ASSERT_EQ(window->ControlAtPos(text.x(), text.y()), window->LMainInfo);
        tap ? Tap(text) : ClickAt(text.x(), text.y());
        EXPECT_EQ(State(), stNextTask);
        Key("Esc");
        ASSERT_EQ(State(), stEnd);
        Advance(400);
        const QPoint end = Centre(*window->LMainInfo);
        tap ? Tap(end) : ClickAt(end.x(), end.y());
        EXPECT_TRUE(Closed());
    }
}

// The control bar's loudspeaker replays at a tap as at a click.
TEST_F(Touch, ATapOnTheLoudspeakerReplays) {
    StartWith(false, true);
    ASSERT_TRUE(TickUntilState(stAnswer));
    const TImage* speaker = window->controlBar->ReplaySymbol();
    ASSERT_NE(speaker, nullptr);
    ASSERT_TRUE(speaker->Visible());
    const int replays = window->currentTask.replayCount;
    Tap(Centre(*speaker));
    EXPECT_EQ(State(), stPresentation);
    EXPECT_EQ(window->currentTask.replayCount, replays + 1);
    EXPECT_TRUE(answered.empty());
}

// kvr-host's scripted finger goes the same way as Qt's test support.
TEST_F(Touch, TheScriptedFingerAnswersAsATap) {
    StartWith(false, true);
    ASSERT_TRUE(TickUntilState(stAnswer));
    const QPoint right = Centre(*Picture(window->currentTask.correctPosition));
    kvr::uitest::TapAt(*window, right.x(), right.y());
    EXPECT_EQ(State(), stAnswered);
    EXPECT_EQ(answered, std::vector<int>{adTouch});
}

} // namespace
