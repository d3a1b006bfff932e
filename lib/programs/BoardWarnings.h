#pragma once

#include "taskmodel/SngQuest.h"

#include <string>
#include <vector>

// One line beginning with "warning:" for every level of every topic whose
// word and definition items show fewer distinct pictures than a board of
// `boardSize` needs (boards of one picture need no others).
std::vector<std::string> BoardWarnings(const std::vector<QuestSet>& questSets, int boardSize);
