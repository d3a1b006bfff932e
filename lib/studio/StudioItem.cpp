#include "studio/StudioItem.h"

#include "taskmodel/TaskTypes.h"

#include <algorithm>
#include <map>

namespace studio {
namespace {

std::string Underscored(std::string words) {
    std::replace(words.begin(), words.end(), ' ', '_');
    return words;
}

} // namespace

std::vector<std::string> PictureNamesOf(const StudioItem& item) {
    switch (item.kind) {
    case ItemKind::BasicWord:
    case ItemKind::CategoryWord:
    case ItemKind::Definition:
        return {Underscored(item.word)};
    case ItemKind::Sentence:
        return {item.picture1.empty() ? Underscored(item.alternative1) : item.picture1,
                item.picture2.empty() ? Underscored(item.alternative2) : item.picture2};
    case ItemKind::TrueFalse:
        break;
    }
    return {};
}

const char* KindName(ItemKind kind) {
    switch (kind) {
    case ItemKind::BasicWord:
        return "Słowo (zestaw podstawowy)";
    case ItemKind::CategoryWord:
        return "Słowo (kategoria)";
    case ItemKind::Definition:
        return "Definicja";
    case ItemKind::Sentence:
        return "Zdanie";
    case ItemKind::TrueFalse:
        return "Prawda czy fałsz";
    }
    return "";
}

const char* CategoryWord(int category) {
    return category >= 0 && category < kCategoryCount
               ? kCategories[static_cast<std::size_t>(category)].keyword
               : "";
}

int CategoryIndex(const std::string& word) {
    for (int i = 0; i < kCategoryCount; ++i) {
        if (word == kCategories[static_cast<std::size_t>(i)].keyword) {
            return i;
        }
    }
    return -1;
}

bool HasCategory(ItemKind kind) {
    return kind == ItemKind::CategoryWord || kind == ItemKind::Definition || kind == ItemKind::Sentence;
}

bool NumberLevelsAnew(std::vector<StudioItem>& items) {
    bool changed = false;
    for (const ItemKind kind : {ItemKind::BasicWord, ItemKind::TrueFalse}) {
        std::map<int, int> renumbered;
        for (const StudioItem& item : items) {
            if (item.kind == kind) {
                renumbered.emplace(item.level, 0);
            }
        }
        int next = 0;
        for (auto& [level, newLevel] : renumbered) {
            newLevel = ++next;
        }
        for (StudioItem& item : items) {
            if (item.kind == kind) {
                changed = changed || item.level != renumbered[item.level];
                item.level = renumbered[item.level];
            }
        }
    }
    return changed;
}

} // namespace studio
