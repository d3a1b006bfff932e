#include "training/ItemSetsReport.h"

#include "content/ResDatFile.h"
#include "training/AnswerReport.h"

ItemSetsReport ReportItemSets(const std::vector<QuestSet>& questSets, const ItemSets& sets,
                              RESDATFILE* pictures, int boardSize) {
    ItemSetsReport report;
    for (std::size_t type = 0; type < questSets.size(); ++type) {
        for (std::size_t category = 0; category < questSets[type].size(); ++category) {
            const QuestTopic& topic = questSets[type][category];
            for (std::size_t index = 0; index < topic.size(); ++index) {
                const SngQuest& item = topic[index];
                ListedItem listed;
                listed.item = AnswerReport::ItemName(item);
                listed.picture = AnswerReport::RightPictureName(item).ToUtf8();
                listed.taskType = item.taskType;
                listed.category = item.category;
                listed.level = item.level;
                listed.kind = item.kind;
                listed.role = sets.RoleOf(
                    {static_cast<int>(type), static_cast<int>(category), static_cast<int>(index)});
                const int entry =
                    pictures != nullptr ? pictures->FindEntry(AnswerReport::RightPictureFile(item)) : -1;
                if (entry >= 0 && !pictures->ReadEntry(entry, listed.jpeg)) {
                    listed.jpeg.clear();
                }
                report.items.push_back(std::move(listed));
            }
        }
    }
    report.shortfalls = sets.Shortfalls(questSets, boardSize);
    report.trained = sets.Trained();
    report.control = sets.Control();
    return report;
}
