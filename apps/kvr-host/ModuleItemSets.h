#pragma once

#include "AnswerRow.h"
#include "ItemSets.h"

#include "host/ScriptInit.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One item of the module's content with its role as the module keeps it.
struct ContentItem {
    ItemKey key;
    std::string picture; // its own picture's name; empty: none
    std::string jpeg;    // that picture's JPEG bytes when they were asked for
    int kind = 0;        // 1 word, 2 definition, 3 choice of two, 4 true/false
    ItemSet set = ItemSet::None;
};

// A level whose trained items show fewer pictures than a board needs.
struct ItemShortfall {
    int taskType = 0;
    int category = 0;
    int level = 0;
    int trainedPictures = 0;
    int boardSize = 0;
};

// A role the module refused: the entry of the request (-1 the request as a
// whole) and why (ITEM_REFUSAL).
struct RefusedRole {
    int entry = -1;
    int reason = 0;
};

// What the module reported on the item sets it was handed (SetItemSets),
// copied: the report lasts only for its callback.
struct ModuleItemSets {
    std::vector<ContentItem> items; // the whole content, in its order
    std::vector<RefusedRole> refused;
    std::vector<ItemShortfall> shortfalls;
    int trainedCount = 0;
    int controlCount = 0;
    int probeSession = 0; // the probe the next training is; 0 a training

    // The item of that name; null when the content has none.
    const ContentItem* Find(const ItemKey& key) const;
    // The set of an answer's item, and of a wrong answer whether the picture
    // chosen shows a word of the target's category. A word of a task type
    // without categories (the basic set) has the categories its picture has
    // in the content's category lists; where the target or the chosen
    // picture has none, nothing can be said.
    ItemSet SetOf(const AnswerRow& answer) const;
    ChosenRelation RelationOf(const AnswerRow& answer) const;
    // The report's items and their pictures' categories, looked up by name.
    void Index();

private:
    std::set<int> CategoriesOf(const std::string& picture) const;

    std::map<ItemKey, std::size_t> byKey_;
    std::map<std::string, std::set<int>> pictureCategories_;
};

ModuleItemSets CopyItemSets(const ITEM_SETS_REPORT& report);

// The roles as the module takes them (the texts point into `roles`).
std::vector<ITEM_ROLE_ENTRY> RoleEntries(const std::vector<ItemRole>& roles);

// What the therapist is told before a training of each level whose trained
// items cannot fill a board (Polish, one line a level).
std::vector<std::string> ShortfallLines(const ModuleItemSets& sets);
