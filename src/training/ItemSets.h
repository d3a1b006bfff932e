#pragma once

#include "taskmodel/SngQuest.h"

#include <string>
#include <vector>

// The role an item has in a patient's item sets.
enum class ItemRole {
    None,    // neither trained nor probed
    Trained, // the trainings' targets, probed too
    Control, // probed only: never a training's target
};

// An item named as the answer records name it (its task type, category,
// level and its text in one line), with the role a host gives it: 0 none,
// 1 trained, 2 control.
struct NamedRole {
    std::string item; // UTF-8
    int taskType = 0;
    int category = 0;
    int level = 0;
    int role = 0;
};

// Why a named role was not taken.
enum class RoleRefusal {
    UnknownItem = 1,    // no item of the content has that name
    UnknownRole = 2,    // no role has that number
    NamedTwice = 3,     // the item was named before
    NothingToProbe = 4, // a probe was asked for, and neither set holds an item
};

struct RefusedRole {
    int entry = -1; // the index of the named role; -1 for the request as a whole
    RoleRefusal reason = RoleRefusal::UnknownItem;
};

// A content item by its place in the content tables.
struct ItemAddress {
    int taskType = 0;
    int category = 0;
    int index = 0;
    bool operator==(const ItemAddress&) const = default;
};

// A level whose trained items show fewer distinct pictures than a board needs.
struct TrainedShortfall {
    int taskType = 0;
    int category = 0;
    int level = 0;
    int pictures = 0; // distinct pictures of the trained items on boards
    int boardSize = 0;
};

// The roles of the items of one patient, by the place of each item in the
// content tables. Without any role every item may be a training's target,
// as without item sets.
class ItemSets {
public:
    struct Matched;

    // The roles `named` gives the items of `questSets`, or why some are not
    // taken: a name that addresses several items gives them all its role.
    static Matched Match(const std::vector<QuestSet>& questSets, const std::vector<NamedRole>& named);

    // Some item has a role.
    bool Any() const { return trained_ + control_ > 0; }
    int Trained() const { return trained_; }
    int Control() const { return control_; }
    ItemRole RoleOf(const ItemAddress& address) const;
    // The roles of one topic, by item index; null when no item has a role.
    const std::vector<ItemRole>* TopicRoles(int taskType, int category) const;
    // The trained and the control items, in table order.
    std::vector<ItemAddress> ProbeItems() const;
    // The levels whose trained items on boards (words and definitions) show
    // at least one and fewer than `boardSize` distinct pictures, in table
    // order; none without trained items.
    std::vector<TrainedShortfall> Shortfalls(const std::vector<QuestSet>& questSets, int boardSize) const;

private:
    std::vector<std::vector<std::vector<ItemRole>>> roles_; // [task type][category][index]; empty: none
    int trained_ = 0;
    int control_ = 0;
};

struct ItemSets::Matched {
    ItemSets sets;
    std::vector<RefusedRole> refused; // empty: every role was taken
};

// The item can be a training's target: with trained items in the sets, a
// trained one; otherwise any but a control item.
bool TrainingTarget(ItemRole role, bool anyTrained);
