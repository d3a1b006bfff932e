#include "LongTextTasks.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

// The layout on the screens clinics have, with the longest texts: every
// text inside the client area and above the control bar, no text over
// another, no picture over another.

namespace {

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend void PrintTo(const ScreenSize& size, std::ostream* out) {
        *out << size.width << " x " << size.height;
    }
};

constexpr ScreenSize kSizes[] = {{800, 600},   {1024, 768},  {1280, 1024}, {1366, 768},
                                 {1920, 1080}, {2560, 1440}, {3840, 2160}};

TRect RectOf(const TControl& control) {
    return Rect(control.Left(), control.Top(), control.Left() + control.Width(),
                control.Top() + control.Height());
}

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string Describe(const TControl& control) {
    const TRect r = RectOf(control);
    return "'" + control.Caption().ToUtf8() + "' (" + std::to_string(r.Left) + ", " + std::to_string(r.Top) +
           ")-(" + std::to_string(r.Right) + ", " + std::to_string(r.Bottom) + ")";
}

class ScreenSizes : public testing::TestWithParam<std::tuple<ScreenSize, kvrtest::LayoutTask>> {
protected:
    void SetUp() override {
        const auto& [size, task] = GetParam();
        window = std::make_unique<kvrtest::LayoutWindow>(size.width, size.height);
        window->Present(task);
    }

    std::unique_ptr<kvrtest::LayoutWindow> window;
};

TEST_P(ScreenSizes, EveryTextStaysOnTheScreenAboveTheControlBar) {
    const auto& [size, task] = GetParam();
    const int barTop = size.height - size.height / 8;
    for (const TControl* text : window->VisibleTexts()) {
        const TRect r = RectOf(*text);
        EXPECT_TRUE(r.Left >= 0 && r.Right <= size.width && r.Top >= 0 && r.Bottom <= barTop)
            << Describe(*text);
        EXPECT_GT(text->Font()->Size(), 0) << Describe(*text);
    }
}

TEST_P(ScreenSizes, NoTextLiesOverAnother) {
    const auto texts = window->VisibleTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Overlap(RectOf(*texts[i]), RectOf(*texts[j])))
                << Describe(*texts[i]) << " and " << Describe(*texts[j]);
        }
    }
}

TEST_P(ScreenSizes, NoPictureOrItsFrameLiesOverAnotherPicture) {
    const ExerciseScreen& screen = window->screen;
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        for (std::size_t j = 0; j < ExerciseScreen::kSlots; ++j) {
            if (i == j || !screen.pictures[i]->Visible() || !screen.pictures[j]->Visible()) {
                continue;
            }
            EXPECT_FALSE(Overlap(RectOf(*screen.frames[i]), RectOf(*screen.pictures[j])))
                << "frame " << i + 1 << " over picture " << j + 1;
        }
    }
}

std::string Name(const testing::TestParamInfo<ScreenSizes::ParamType>& info) {
    const auto& [size, task] = info.param;
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + task.name;
}

INSTANTIATE_TEST_SUITE_P(LongTexts, ScreenSizes,
                         testing::Combine(testing::ValuesIn(kSizes),
                                          testing::ValuesIn(kvrtest::LongTextTasks())),
                         Name);

} // namespace
