#pragma once

#include "platform/core/AnsiString.h"

#include <array>

// The six task types and eight categories of the content, with their content
// keywords, the letters used in task descriptions, and the topic counts.
struct TaskTypeInfo {
    const char* keyword; // UTF-8, as written in the content text
    char letter;
    int topics;
};

inline constexpr int kTaskTypeCount = 6;
inline constexpr std::array<TaskTypeInfo, kTaskTypeCount> kTaskTypes = {{
    {"PODSTAWOWE", 'P', 1},
    {"słowa", 'S', 8},
    {"definicje", 'D', 8},
    {"zdania", 'Z', 8},
    {"prawda-fałsz", 'F', 1},
    {"STRUKTURY", 'T', 6},
}};

struct CategoryInfo {
    const char* keyword; // UTF-8
    char letter;
};

inline constexpr int kCategoryCount = 8;
inline constexpr std::array<CategoryInfo, kCategoryCount> kCategories = {{
    {"LUDZIE", 'L'},
    {"OWOCE", 'O'},
    {"JEDZENIE", 'J'},
    {"DOM", 'D'},
    {"KLIMAT", 'K'},
    {"ROŚLINY", 'R'},
    {"UBRANIA", 'U'},
    {"TRANSPORT", 'T'},
}};

// '?' for an index outside the tables.
char TaskTypeLetter(int taskType);
char CategoryLetter(int category);
