#include "LongTextTasks.h"

#include "platform/Forms.h"
#include "platform/UiTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The exercise screen at every size clinics use, for a look at the layout:
// layout-WxH-TASK.png.
TEST(LayoutScreenshot, EveryTaskAtEverySizeIsWrittenToAPicture) {
    const std::filesystem::path dir = KVR_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    const int sizes[][2] = {{800, 600},   {1024, 768},  {1280, 1024}, {1366, 768},
                            {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const auto& [width, height] : sizes) {
        for (const kvrtest::LayoutTask& task : kvrtest::ScreenshotTasks()) {
            kvrtest::LayoutWindow window(width, height);
            window.LoadPictures();
            window.Present(task);
            window.Form().Show();
            kvr::uitest::Flush();
            const std::string name =
                "layout-" + std::to_string(width) + "x" + std::to_string(height) + "-" + task.name + ".png";
            EXPECT_TRUE(kvr::GrabToPng(window.Form(), dir / name)) << name;
        }
    }
}
