#include "exercise/ExerciseSettings.h"
#include "training/TavelkorSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SetTypeCase {
    const char* name;
    int setCode;
    int level;
    bool threePictures;
    int levelFigure; // with category 2, structure 4, true/false level 6
};

class SettingsBySetType : public ::testing::TestWithParam<SetTypeCase> {};

TEST_P(SettingsBySetType, ChooseTheBoardAndTheLevelFigure) {
    const SetTypeCase& c = GetParam();
    TavelkorSettings settings;
    settings.setCode = c.setCode;
    settings.startLevel = c.level;
    settings.category = 2;
    settings.structure = 4;
    settings.tfLevel = 6;
    EXPECT_EQ(ExerciseSettings::ThreePictures(settings), c.threePictures);
    EXPECT_EQ(ExerciseSettings::LevelFigure(settings), c.levelFigure);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, SettingsBySetType,
    ::testing::Values(SetTypeCase{"basicUpToLevel51", 0, 51, false, 51},
                      SetTypeCase{"basicAboveLevel51", 0, 52, true, 52},
                      SetTypeCase{"wordsByCategory", 1, 55, false, 3},
                      SetTypeCase{"definitions", 2, 55, false, 3}, SetTypeCase{"sentences", 3, 1, true, 3},
                      SetTypeCase{"trueFalse", 4, 1, true, 6}, SetTypeCase{"structures", 5, 1, true, 5},
                      SetTypeCase{"wordsInContextAboveLevel51", 6, 58, true, 58},
                      SetTypeCase{"wordsUpToLevel51", 7, 30, false, 30}),
    [](const ::testing::TestParamInfo<SetTypeCase>& row) { return std::string(row.param.name); });

} // namespace
