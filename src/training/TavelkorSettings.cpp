#include "training/TavelkorSettings.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kSentencesSetCode = 3;
constexpr std::array<int, 6> kSentenceCategories = {0, 2, 3, 4, 6, 7};
constexpr std::array<int, 8> kSentenceListIndex = {0, 0, 1, 2, 3, 3, 4, 5};

bool UsesCategoryList(int setCode) {
    return setCode == 1 || setCode == 2 || setCode == 5;
}

} // namespace

int ListIndexToCategory(int setCode, int listIndex) {
    if (setCode == kSentencesSetCode) {
        const bool inList = listIndex >= 0 && listIndex < static_cast<int>(kSentenceCategories.size());
        return inList ? kSentenceCategories[static_cast<std::size_t>(listIndex)] : 0;
    }
    return UsesCategoryList(setCode) ? listIndex : 0;
}

int CategoryToListIndex(int setCode, int category) {
    if (setCode == kSentencesSetCode) {
        const bool known = category >= 0 && category < static_cast<int>(kSentenceListIndex.size());
        return known ? kSentenceListIndex[static_cast<std::size_t>(category)] : 0;
    }
    return UsesCategoryList(setCode) ? category : 0;
}

void ClampLevels(TavelkorSettings& settings) {
    settings.startLevel = std::clamp(settings.startLevel, settings.levelMin, settings.levelMax);
    settings.tfLevel = std::clamp(settings.tfLevel, settings.tfLevelMin, settings.tfLevelMax);
}
