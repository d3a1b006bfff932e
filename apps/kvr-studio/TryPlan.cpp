#include "TryPlan.h"

#include "studio/BoardNotes.h"

#include "programs/BoardWarnings.h"
#include "settings/CategoryList.h"
#include "taskmodel/TaskTypes.h"

#include <algorithm>

namespace {

constexpr int kTryLevel = 1;

// Whether the settings offer the set of this category (sentences are
// offered in some categories only).
bool Offered(int setCode, int category) {
    return ListIndexToCategory(setCode, CategoryToListIndex(setCode, category)) == category;
}

struct Candidate {
    std::size_t type = 0;
    std::size_t topic = 0;
    std::string what;
    std::vector<std::string> settings;
};

std::string Board() {
    return "UDNoElements=" + std::to_string(kTryBoardSize);
}

std::vector<Candidate> Candidates() {
    std::vector<Candidate> candidates;
    candidates.push_back(
        {0, 0, "zestaw podstawowy, poziom 1", {"CkZestawy=0", "CkPrawdaFalsz=0", "UDPoziom=1", Board()}});
    const std::pair<const char*, const char*> sets[] = {
        {"RBSlowa", "słowa"}, {"RBDefinicje", "definicje"}, {"RBZdania", "zdania"}};
    for (std::size_t type = 1; type <= 3; ++type) {
        const auto setCode = static_cast<int>(type);
        for (int category = 0; category < kCategoryCount; ++category) {
            const int listIndex = CategoryToListIndex(setCode, category);
            if (!Offered(setCode, category)) {
                continue;
            }
            const auto [button, name] = sets[type - 1];
            candidates.push_back({type,
                                  static_cast<std::size_t>(category),
                                  std::string(name) + " z kategorii " +
                                      kCategories[static_cast<std::size_t>(category)].keyword,
                                  {"CkPrawdaFalsz=0", "CkZestawy=1", std::string(button) + "=1",
                                   "CBKategoria=" + std::to_string(listIndex), Board()}});
        }
    }
    candidates.push_back(
        {4, 0, "prawda czy fałsz, poziom 1", {"CkZestawy=0", "CkPrawdaFalsz=1", "UDPoziomTF=1"}});
    return candidates;
}

bool HasLevel(const QuestTopic& topic) {
    return std::any_of(topic.begin(), topic.end(),
                       [](const SngQuest& item) { return item.level == kTryLevel; });
}

} // namespace

TryPlan PlanTry(const std::vector<QuestSet>& tables) {
    const std::vector<BoardShortfall> shortfalls = BoardShortfalls(tables, kTryBoardSize);
    TryPlan plan;
    for (Candidate& candidate : Candidates()) {
        const bool basic = candidate.type == 0;
        const QuestTopic* topic =
            candidate.type < tables.size() && candidate.topic < tables[candidate.type].size()
                ? &tables[candidate.type][candidate.topic]
                : nullptr;
        if (topic == nullptr || !HasLevel(*topic)) {
            if (basic) {
                plan.lacks.push_back(
                    "Zestaw podstawowy, od którego zaczyna się trening, nie ma słów na poziomie 1");
            }
            continue;
        }
        const auto shortfall =
            std::find_if(shortfalls.begin(), shortfalls.end(), [&](const BoardShortfall& s) {
                return s.type == candidate.type && s.topic == candidate.topic && s.level == kTryLevel;
            });
        if (shortfall != shortfalls.end()) {
            plan.lacks.push_back(studio::TryShortfallText(*shortfall));
            continue;
        }
        plan.basicSet = basic;
        plan.choice = TryChoice{candidate.what, std::move(candidate.settings)};
        break;
    }
    return plan;
}

std::vector<std::string> SetsNoTrainingShows(const std::vector<QuestSet>& tables) {
    std::vector<std::string> sets;
    const std::size_t sentences = 3;
    for (int category = 0; category < kCategoryCount; ++category) {
        const auto topic = static_cast<std::size_t>(category);
        if (sentences < tables.size() && topic < tables[sentences].size() &&
            !tables[sentences][topic].empty() && !Offered(static_cast<int>(sentences), category)) {
            std::string offered;
            for (int other = 0; other < kCategoryCount; ++other) {
                if (Offered(static_cast<int>(sentences), other)) {
                    offered += (offered.empty() ? "" : ", ") +
                               std::string(kCategories[static_cast<std::size_t>(other)].keyword);
                }
            }
            sets.push_back(std::string("Zdania z kategorii ") + kCategories[topic].keyword +
                           " nie pojawią się w treningu: ustawienia mają zdania tylko w kategoriach " +
                           offered + "; przenieś je do jednej z nich");
        }
    }
    return sets;
}
