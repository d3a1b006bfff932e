/*
 * Copies the module's report into owned data and answers questions about it. CopyItemSets fills
 * the lists and then calls Index(), which builds the two maps that Find, SetOf and RelationOf
 * depend on. RoleEntries goes the other way, from stored roles to the module's form, and
 * ShortfallLines words the reported shortfalls.
 */
#include "ModuleItemSets.h"

#include "TaskNames.h"
#include "Utf8.h"

namespace {

// A null text becomes an empty string, since building a std::string from null is undefined.
std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// A role number other than trained or control counts as none.
ItemSet SetOfRole(std::int32_t role) {
    return role == irTrained ? ItemSet::Trained : role == irControl ? ItemSet::Control : ItemSet::None;
}

std::int32_t RoleOf(ItemSet set) {
    return set == ItemSet::Trained ? irTrained : set == ItemSet::Control ? irControl : irNone;
}

// "1 obrazek", "3 obrazki", "5 obrazków", "22 obrazki".
std::string Pictures(int count) {
    const int tens = count % 100;
    const int ones = count % 10;
    const char* noun = count == 1                                             ? "obrazek"
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "obrazki"
                                                                              : "obrazków";
    return std::to_string(count) + " " + noun;
}

} // namespace

const ContentItem* ModuleItemSets::Find(const ItemKey& key) const {
    const auto found = byKey_.find(key);
    // The pointer leads into `items` and holds only until that vector changes or goes away.
    return found != byKey_.end() ? &items[found->second] : nullptr;
}

// An answer whose item is no longer in the content has no set.
ItemSet ModuleItemSets::SetOf(const AnswerRow& answer) const {
    const ContentItem* item = Find({answer.taskType, answer.category, answer.level, answer.item});
    return item != nullptr ? item->set : ItemSet::None;
}

std::set<int> ModuleItemSets::CategoriesOf(const std::string& picture) const {
    const auto found = pictureCategories_.find(picture);
    return found != pictureCategories_.end() ? found->second : std::set<int>();
}

// Compares the categories of the chosen picture with those of the target. With target {2}, a
// chosen picture listed under {2, 5} is related and one under {5} is unrelated.
ChosenRelation ModuleItemSets::RelationOf(const AnswerRow& answer) const {
    if (answer.outcome != AnswerOutcome::Wrong) {
        return ChosenRelation::None;
    }
    std::set<int> target;
    std::set<int> chosen;
    for (const BoardPicture& picture : answer.board) {
        if (picture.slot == answer.chosenSlot) {
            // The chosen slot is looked up by picture name for every task type; the correct slot
            // is needed only where the answer itself has no category.
            chosen = CategoriesOf(picture.name);
        } else if (picture.slot == answer.correctSlot && !HasCategories(answer.taskType)) {
            target = CategoriesOf(picture.name);
        }
    }
    if (HasCategories(answer.taskType)) {
        target = {answer.category};
    }
    // Without this test a picture with unknown categories would pass as unrelated.
    if (target.empty() || chosen.empty()) {
        return ChosenRelation::None;
    }
    for (const int category : chosen) {
        if (target.contains(category)) {
            return ChosenRelation::Related;
        }
    }
    return ChosenRelation::Unrelated;
}

void ModuleItemSets::Index() {
    // Clearing first allows a second call after `items` has changed.
    byKey_.clear();
    pictureCategories_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Should a key occur twice, the first item keeps it. Positions are stored rather than
        // pointers, so the maps stay right when the whole struct is copied.
        byKey_.emplace(items[i].key, i);
        // Only items of types with categories teach a picture's categories; one picture may gather
        // several.
        if (!items[i].picture.empty() && HasCategories(items[i].key.taskType)) {
            pictureCategories_[items[i].picture].insert(items[i].key.category);
        }
    }
}

ModuleItemSets CopyItemSets(const ITEM_SETS_REPORT& report) {
    ModuleItemSets sets;
    // A null list is skipped whatever its count says.
    for (std::int32_t i = 0; report.items != nullptr && i < report.itemCount; ++i) {
        const CONTENT_ITEM& item = report.items[i];
        sets.items.push_back({{item.taskType, item.category, item.level, Text(item.item)},
                              Text(item.picture),
                              item.jpeg != nullptr && item.jpegSize > 0
                                  ? std::string(reinterpret_cast<const char*>(item.jpeg),
                                                static_cast<std::size_t>(item.jpegSize))
                                  : std::string(),
                              item.kind,
                              SetOfRole(item.role)});
    }
    for (std::int32_t i = 0; report.refused != nullptr && i < report.refusedCount; ++i) {
        sets.refused.push_back({report.refused[i].entry, report.refused[i].reason});
    }
    for (std::int32_t i = 0; report.shortfalls != nullptr && i < report.shortfallCount; ++i) {
        const ITEM_SHORTFALL& s = report.shortfalls[i];
        sets.shortfalls.push_back({s.taskType, s.category, s.level, s.trainedPictures, s.boardSize});
    }
    sets.trainedCount = report.trainedCount;
    sets.controlCount = report.controlCount;
    sets.probeSession = report.probeSession;
    // Must come after the items are filled, or each look-up would find nothing.
    sets.Index();
    return sets;
}

std::vector<ITEM_ROLE_ENTRY> RoleEntries(const std::vector<ItemRole>& roles) {
    std::vector<ITEM_ROLE_ENTRY> entries;
    for (const ItemRole& role : roles) {
        // The entries borrow the item texts: `roles` has to outlive them unchanged, or the
        // pointers dangle.
        entries.push_back(
            {role.key.item.c_str(), role.key.taskType, role.key.category, role.key.level, RoleOf(role.set)});
    }
    return entries;
}

std::vector<std::string> ShortfallLines(const ModuleItemSets& sets) {
    std::vector<std::string> lines;
    for (const ItemShortfall& s : sets.shortfalls) {
        // The category is named only for task types that have one.
        const std::string category =
            HasCategories(s.taskType) ? ", kategoria " + Utf8(CategoryName(s.category)) : std::string();
        lines.push_back(Utf8(TaskTypeName(s.taskType)) + category + ", poziom " + std::to_string(s.level) +
                        ": ćwiczone zadania pokazują tylko " + Pictures(s.trainedPictures) +
                        ", za mało na planszę z " + std::to_string(s.boardSize) +
                        "; trening uzupełni planszę innymi obrazkami, o które nie będzie pytał.");
    }
    return lines;
}
