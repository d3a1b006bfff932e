#include "programs/BoardWarnings.h"

#include "taskmodel/LevelPictures.h"
#include "taskmodel/TaskTypes.h"

namespace {

bool OnBoards(const SngQuest& item) {
    return item.kind == 1 || item.kind == 2;
}

std::string TypeName(std::size_t type) {
    return type < kTaskTypes.size() ? kTaskTypes[type].keyword : "?";
}

std::string Warning(const BoardShortfall& s) {
    return "warning: task type " + std::to_string(s.type) + " (" + TypeName(s.type) + "), topic " +
           std::to_string(s.topic) + ", level " + std::to_string(s.level) + ": " +
           std::to_string(s.pictures) + " distinct picture" + (s.pictures == 1 ? "" : "s") +
           ", too few for a board of " + std::to_string(s.boardSize);
}

// The warnings of one topic, one per run of items of one level.
void TopicWarnings(const QuestTopic& topic, std::size_t type, std::size_t topicIndex, int boardSize,
                   std::vector<BoardShortfall>& shortfalls) {
    const auto onBoards = [&topic](std::size_t index) { return OnBoards(topic[index]); };
    for (const LevelPictures& run : PicturesByLevel(topic, onBoards)) {
        if (run.counted && run.pictures < static_cast<std::size_t>(boardSize)) {
            shortfalls.push_back({type, topicIndex, run.level, run.pictures, boardSize});
        }
    }
}

} // namespace

std::vector<BoardShortfall> BoardShortfalls(const std::vector<QuestSet>& questSets, int boardSize) {
    std::vector<BoardShortfall> shortfalls;
    if (boardSize <= 1) {
        return shortfalls;
    }
    for (std::size_t type = 0; type < questSets.size(); ++type) {
        for (std::size_t topic = 0; topic < questSets[type].size(); ++topic) {
            TopicWarnings(questSets[type][topic], type, topic, boardSize, shortfalls);
        }
    }
    return shortfalls;
}

std::vector<std::string> BoardWarnings(const std::vector<QuestSet>& questSets, int boardSize) {
    std::vector<std::string> warnings;
    for (const BoardShortfall& shortfall : BoardShortfalls(questSets, boardSize)) {
        warnings.push_back(Warning(shortfall));
    }
    return warnings;
}
