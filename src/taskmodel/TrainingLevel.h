#pragma once

#include "taskmodel/TrnResults.h"

#include <cstdint>
#include <vector>

// The record of one level episode. Its TRN_RESULTS part holds the episode's
// counters (meanResponse as the running sum of response times).
struct TrainingLevel : TRN_RESULTS {
    std::int32_t taskType = 0;
    std::int32_t category = 0;
    std::int32_t item = 0;       // index of the current target item in the topic
    std::int32_t groupStart = 0; // first index of the items of the current level
    std::int32_t groupEnd = 0;   // index after them
    std::int32_t level = 0;
    std::int32_t boardActive = 0; // 1 once the first task of the episode was chosen
    std::int32_t responseLimit = 0;
    std::int32_t trainingLeft = 0; // seconds
    std::int32_t elementCount = 0; // pictures on a board
    std::int32_t extraPresentations = 0;
    std::int32_t minTasks = 3; // answers needed for an aborted episode to count
    std::vector<std::int32_t> usedItems;
    std::vector<std::int32_t> boardItems;
    std::int32_t boardAnswers = 0; // answers given on the board in use, in this episode
    std::int32_t workTicks = 0;    // 0.1 s
    std::int32_t pauseTicks = 0;   // 0.1 s
    unsigned char responseLimitOn = 0;
    unsigned char finished = 0;
    unsigned char showCaptions = 0;
    unsigned char showPresentationText = 0;
    unsigned char autoSets = 0;
};
