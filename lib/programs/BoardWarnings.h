#pragma once

#include "taskmodel/SngQuest.h"

#include <string>
#include <vector>

// A level of a topic whose word and definition items show fewer distinct
// pictures than a board of `boardSize` needs.
struct BoardShortfall {
    std::size_t type = 0;  // task type
    std::size_t topic = 0; // topic within it
    int level = 0;
    std::size_t pictures = 0; // distinct pictures the level shows
    int boardSize = 0;
};

// Every such level, in table order (boards of one picture need no others).
std::vector<BoardShortfall> BoardShortfalls(const std::vector<QuestSet>& questSets, int boardSize);

// One line beginning with "warning:" for each of them.
std::vector<std::string> BoardWarnings(const std::vector<QuestSet>& questSets, int boardSize);
