#pragma once

#include "taskmodel/SngQuest.h"

#include <cstddef>
#include <functional>
#include <vector>

// One run of items of one level in a topic, with the distinct pictures of
// the items counted (each item's first picture name).
struct LevelPictures {
    int level = 0;
    bool counted = false;     // some item of the run is counted
    std::size_t pictures = 0; // distinct pictures among the counted items
};

// The runs of `topic` in table order; `counts` picks the items by index.
std::vector<LevelPictures> PicturesByLevel(const QuestTopic& topic,
                                           const std::function<bool(std::size_t index)>& counts);
