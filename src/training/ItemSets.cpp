#include "training/ItemSets.h"

#include "taskmodel/LevelPictures.h"
#include "training/AnswerReport.h"

#include <map>
#include <set>
#include <tuple>

namespace {

using ItemKey = std::tuple<int, int, int, std::string>;

ItemKey KeyOf(const SngQuest& item) {
    return {item.taskType, item.category, item.level, AnswerReport::ItemName(item)};
}

// Every item of the content by its name.
std::map<ItemKey, std::vector<ItemAddress>> ItemsByName(const std::vector<QuestSet>& questSets) {
    std::map<ItemKey, std::vector<ItemAddress>> items;
    for (std::size_t type = 0; type < questSets.size(); ++type) {
        for (std::size_t category = 0; category < questSets[type].size(); ++category) {
            const QuestTopic& topic = questSets[type][category];
            for (std::size_t index = 0; index < topic.size(); ++index) {
                items[KeyOf(topic[index])].push_back(
                    {static_cast<int>(type), static_cast<int>(category), static_cast<int>(index)});
            }
        }
    }
    return items;
}

bool OnBoards(const SngQuest& item) {
    return item.kind == 1 || item.kind == 2;
}

} // namespace

bool TrainingTarget(ItemRole role, bool anyTrained) {
    return anyTrained ? role == ItemRole::Trained : role != ItemRole::Control;
}

ItemSets::Matched ItemSets::Match(const std::vector<QuestSet>& questSets,
                                  const std::vector<NamedRole>& named) {
    Matched matched;
    ItemSets& sets = matched.sets;
    const auto items = ItemsByName(questSets);
    std::set<ItemKey> seen;
    sets.roles_.resize(questSets.size());
    for (std::size_t type = 0; type < questSets.size(); ++type) {
        sets.roles_[type].resize(questSets[type].size());
        for (std::size_t category = 0; category < questSets[type].size(); ++category) {
            sets.roles_[type][category].assign(questSets[type][category].size(), ItemRole::None);
        }
    }
    for (std::size_t entry = 0; entry < named.size(); ++entry) {
        const NamedRole& role = named[entry];
        const ItemKey key{role.taskType, role.category, role.level, role.item};
        const auto found = items.find(key);
        const int at = static_cast<int>(entry);
        if (found == items.end()) {
            matched.refused.push_back({at, RoleRefusal::UnknownItem});
        } else if (role.role < 0 || role.role > static_cast<int>(ItemRole::Control)) {
            matched.refused.push_back({at, RoleRefusal::UnknownRole});
        } else if (!seen.insert(key).second) {
            matched.refused.push_back({at, RoleRefusal::NamedTwice});
        } else {
            for (const ItemAddress& address : found->second) {
                sets.roles_[static_cast<std::size_t>(address.taskType)][static_cast<std::size_t>(
                    address.category)][static_cast<std::size_t>(address.index)] =
                    static_cast<ItemRole>(role.role);
                sets.trained_ += role.role == static_cast<int>(ItemRole::Trained) ? 1 : 0;
                sets.control_ += role.role == static_cast<int>(ItemRole::Control) ? 1 : 0;
            }
        }
    }
    if (!sets.Any()) {
        sets.roles_.clear();
    }
    return matched;
}

ItemRole ItemSets::RoleOf(const ItemAddress& address) const {
    const std::vector<ItemRole>* topic = TopicRoles(address.taskType, address.category);
    if (topic == nullptr || address.index < 0 || address.index >= static_cast<int>(topic->size())) {
        return ItemRole::None;
    }
    return (*topic)[static_cast<std::size_t>(address.index)];
}

const std::vector<ItemRole>* ItemSets::TopicRoles(int taskType, int category) const {
    if (taskType < 0 || taskType >= static_cast<int>(roles_.size())) {
        return nullptr;
    }
    const auto& type = roles_[static_cast<std::size_t>(taskType)];
    if (category < 0 || category >= static_cast<int>(type.size())) {
        return nullptr;
    }
    return &type[static_cast<std::size_t>(category)];
}

std::vector<ItemAddress> ItemSets::ProbeItems() const {
    std::vector<ItemAddress> items;
    for (std::size_t type = 0; type < roles_.size(); ++type) {
        for (std::size_t category = 0; category < roles_[type].size(); ++category) {
            const std::vector<ItemRole>& topic = roles_[type][category];
            for (std::size_t index = 0; index < topic.size(); ++index) {
                if (topic[index] != ItemRole::None) {
                    items.push_back(
                        {static_cast<int>(type), static_cast<int>(category), static_cast<int>(index)});
                }
            }
        }
    }
    return items;
}

std::vector<TrainedShortfall> ItemSets::Shortfalls(const std::vector<QuestSet>& questSets,
                                                   int boardSize) const {
    std::vector<TrainedShortfall> shortfalls;
    if (trained_ == 0 || boardSize <= 1) {
        return shortfalls;
    }
    for (std::size_t type = 0; type < questSets.size() && type < roles_.size(); ++type) {
        for (std::size_t category = 0; category < questSets[type].size(); ++category) {
            const QuestTopic& topic = questSets[type][category];
            const std::vector<ItemRole>& roles = roles_[type][category];
            const auto trainedOnBoards = [&](std::size_t index) {
                return roles[index] == ItemRole::Trained && OnBoards(topic[index]);
            };
            for (const LevelPictures& run : PicturesByLevel(topic, trainedOnBoards)) {
                if (run.pictures > 0 && run.pictures < static_cast<std::size_t>(boardSize)) {
                    shortfalls.push_back({static_cast<int>(type), static_cast<int>(category), run.level,
                                          static_cast<int>(run.pictures), boardSize});
                }
            }
        }
    }
    return shortfalls;
}
