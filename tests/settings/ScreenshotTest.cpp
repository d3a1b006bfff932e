#include "settings/TavelkorPanelForm.h"

#include "platform/UiTesting.h"

#include <gtest/gtest.h>

#include <filesystem>

// The window as the therapist sees it, for a look at the layout.
TEST(SettingsScreenshot, TheWindowIsWrittenToAPicture) {
    TTavelkorPanelForm form(nullptr);
    form.Show();
    kvr::uitest::Flush();
    const std::filesystem::path dir = KVR_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(kvr::GrabToPng(form, dir / "settings.png"));
}
