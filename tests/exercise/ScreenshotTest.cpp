#include "ExerciseFixture.h"

#include "controlbar/ControlPanel.h"
#include "platform/UiTesting.h"

#include <filesystem>

namespace {

using kvrtest::ExerciseFixture;
using enum TrainingState;

const char* const kWords = "PODSTAWOWE\n"
                           "1. kot\n2. pies\n3. ryba\n4. mysz\n5. koń\n6. krowa\n7. kura\n8. kaczka\n"
                           "1. sowa\n2. lis\n3. wilk\n4. jeż\n5. żaba\n6. bocian\n";

// The window as the patient sees it, written to build/screenshots.
class Screenshots : public ExerciseFixture {
protected:
    void Shot(const std::string& name) {
        kvr::uitest::Flush();
        const std::filesystem::path folder = KVR_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(kvr::GrabToPng(*window, folder / ("exercise-" + name + ".png"))) << name;
    }
};

TEST_F(Screenshots, FourPictures) {
    Load(kWords);
    Panel().CkTextPrezentacji->SetChecked(true);
    Start();
    Shot("instruction");
    ASSERT_TRUE(TickUntilState(stAnswer));
    Shot("answer-4");
}

} // namespace
