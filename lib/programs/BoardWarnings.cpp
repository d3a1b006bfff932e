#include "programs/BoardWarnings.h"

#include "taskmodel/TaskTypes.h"

#include <set>

namespace {

bool OnBoards(const SngQuest& item) {
    return item.kind == 1 || item.kind == 2;
}

std::string TypeName(std::size_t type) {
    return type < kTaskTypes.size() ? kTaskTypes[type].keyword : "?";
}

std::string Warning(std::size_t type, std::size_t topic, int level, std::size_t pictures, int boardSize) {
    return "warning: task type " + std::to_string(type) + " (" + TypeName(type) + "), topic " +
           std::to_string(topic) + ", level " + std::to_string(level) + ": " + std::to_string(pictures) +
           " distinct picture" + (pictures == 1 ? "" : "s") + ", too few for a board of " +
           std::to_string(boardSize);
}

// The warnings of one topic, one per run of items of one level.
void TopicWarnings(const QuestTopic& topic, std::size_t type, std::size_t topicIndex, int boardSize,
                   std::vector<std::string>& warnings) {
    std::size_t start = 0;
    while (start < topic.size()) {
        std::size_t end = start;
        std::set<std::string> pictures;
        bool boards = false;
        for (; end < topic.size() && topic[end].level == topic[start].level; ++end) {
            boards = boards || OnBoards(topic[end]);
            if (OnBoards(topic[end]) && !topic[end].pictureNames.empty()) {
                pictures.insert(topic[end].pictureNames.front().Bytes());
            }
        }
        if (boards && pictures.size() < static_cast<std::size_t>(boardSize)) {
            warnings.push_back(Warning(type, topicIndex, topic[start].level, pictures.size(), boardSize));
        }
        start = end;
    }
}

} // namespace

std::vector<std::string> BoardWarnings(const std::vector<QuestSet>& questSets, int boardSize) {
    std::vector<std::string> warnings;
    if (boardSize <= 1) {
        return warnings;
    }
    for (std::size_t type = 0; type < questSets.size(); ++type) {
        for (std::size_t topic = 0; topic < questSets[type].size(); ++topic) {
            TopicWarnings(questSets[type][topic], type, topic, boardSize, warnings);
        }
    }
    return warnings;
}
