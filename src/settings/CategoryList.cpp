#include "settings/CategoryList.h"

#include <array>

namespace {

constexpr std::array<int, sentenceCategoryCount> sentenceCategories{0, 2, 3, 4, 6, 7};
// Categories 1 and 5 have no sentences: they fall back to the entry before.
constexpr std::array<int, fullCategoryCount> sentenceListIndex{0, 0, 1, 2, 3, 3, 4, 5};

bool UsesNoCategory(int setCode) {
    return setCode == 0 || setCode == 4 || setCode == 6 || setCode == 7;
}

} // namespace

int ListIndexToCategory(int setCode, int listIndex) {
    if (UsesNoCategory(setCode)) {
        return 0;
    }
    if (setCode == sentencesSetCode) {
        return listIndex >= 0 && listIndex < sentenceCategoryCount
                   ? sentenceCategories[static_cast<std::size_t>(listIndex)]
                   : 0;
    }
    return listIndex;
}

int CategoryToListIndex(int setCode, int category) {
    if (UsesNoCategory(setCode)) {
        return 0;
    }
    if (setCode == sentencesSetCode) {
        return category >= 0 && category < fullCategoryCount
                   ? sentenceListIndex[static_cast<std::size_t>(category)]
                   : 0;
    }
    return category;
}
