// The tests' main: headless by default (offscreen Qt, null sound), with the
// user's locale replaced by fixed formats so results do not depend on the machine.
#include "platform/core/FormatSettings.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KVR_SOUND", "null", 0);
    FormatSettings() = TFormatSettings::FromLocale("C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
