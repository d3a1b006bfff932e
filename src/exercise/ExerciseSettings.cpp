#include "exercise/ExerciseSettings.h"

#include "exercise/ExerciseLayout.h"
#include "training/TavelkorSettings.h"

#include <algorithm>

namespace ExerciseSettings {

bool ThreePictures(const TavelkorSettings& settings) {
    switch (settings.setCode) {
    case 3:
    case 4:
    case 5:
        return true;
    case 0:
    case 6:
    case 7:
        return settings.startLevel > 51;
    default:
        return false;
    }
}

int ElementCount(const TavelkorSettings& settings) {
    return std::clamp(settings.elementCount, 0, ExerciseScreen::kSlots);
}

bool SelectionShown(const TavelkorSettings& settings) {
    return settings.keyboardOn || settings.panelOn;
}

int LevelFigure(const TavelkorSettings& settings) {
    switch (settings.setCode) {
    case 1:
    case 2:
    case 3:
        return settings.category + 1;
    case 4:
        return settings.tfLevel;
    case 5:
        return settings.structure + 1;
    default:
        return settings.startLevel;
    }
}

} // namespace ExerciseSettings
