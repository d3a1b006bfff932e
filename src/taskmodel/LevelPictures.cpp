#include "taskmodel/LevelPictures.h"

#include <set>
#include <string>

std::vector<LevelPictures> PicturesByLevel(const QuestTopic& topic,
                                           const std::function<bool(std::size_t index)>& counts) {
    std::vector<LevelPictures> runs;
    std::size_t start = 0;
    while (start < topic.size()) {
        LevelPictures run;
        run.level = topic[start].level;
        std::set<std::string> pictures;
        std::size_t end = start;
        for (; end < topic.size() && topic[end].level == run.level; ++end) {
            if (!counts(end)) {
                continue;
            }
            run.counted = true;
            if (!topic[end].pictureNames.empty()) {
                pictures.insert(topic[end].pictureNames.front().Bytes());
            }
        }
        run.pictures = pictures.size();
        runs.push_back(run);
        start = end;
    }
    return runs;
}
