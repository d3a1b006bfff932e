#pragma once

// The category list of the settings page shows all eight categories, except
// for the sentences set (set code 3), which has only the categories
// 0, 2, 3, 4, 6, 7 in this order. Set codes 0, 4, 6 and 7 use no category.
constexpr int sentencesSetCode = 3;
constexpr int fullCategoryCount = 8;
constexpr int sentenceCategoryCount = 6;

int ListIndexToCategory(int setCode, int listIndex);
int CategoryToListIndex(int setCode, int category);
