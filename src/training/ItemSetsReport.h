#pragma once

#include "training/ItemSets.h"

#include <string>
#include <vector>

class RESDATFILE;

// One item of the content as a host lists it for the therapist.
struct ListedItem {
    std::string item;       // as the answer records name it (UTF-8)
    std::string picture;    // the name of its own picture (UTF-8); "" none
    std::vector<char> jpeg; // that picture's bytes, when asked for and in the container
    int taskType = 0;
    int category = 0;
    int level = 0;
    int kind = 0;
    ItemRole role = ItemRole::None;
};

// What a host learns when it hands over a patient's item sets.
struct ItemSetsReport {
    std::vector<ListedItem> items; // the whole content, in table order
    std::vector<RefusedRole> refused;
    std::vector<TrainedShortfall> shortfalls;
    int trained = 0;
    int control = 0;
    int probeSession = 0; // the probe the next training is; 0 none
};

// The content's items with their roles in `sets` (their pictures' bytes
// read from `pictures` unless it is null) and the levels whose trained items
// cannot fill a board of `boardSize`.
ItemSetsReport ReportItemSets(const std::vector<QuestSet>& questSets, const ItemSets& sets,
                              RESDATFILE* pictures, int boardSize);
