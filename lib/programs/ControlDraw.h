#pragma once

#include <cstddef>
#include <random>
#include <vector>

// What the draw of a control set knows of one item of the content.
struct DrawItem {
    int taskType = 0;
    int category = 0;
    int level = 0;
    bool trained = false;
};

// How closely a drawn control item matches the trained item it stands for.
// The task type always matches; an item of another one is never drawn.
enum class DrawMatch {
    Exact,    // the same level and category
    Level,    // the same level, another category
    Category, // the same category, another level
    TaskType, // the same task type only
};

struct DrawnControl {
    std::size_t item = 0;    // index into the items drawn from
    std::size_t trained = 0; // index of the trained item it is matched to
    DrawMatch match = DrawMatch::Exact;
};

// A control set drawn at random, matched to the trained set.
struct ControlDraw {
    std::vector<DrawnControl> drawn; // in the order of the trained items
    int unmatched = 0;               // trained items for which no untrained item of their task type was left
    int Count(DrawMatch match) const;
};

// Draws one control item for every trained item of `items`, from the items
// that are not trained (whatever role they had), each drawn once: first
// every trained item that can have one gets an item of its own level and
// category, then of its level, then of its category, then of its task type.
ControlDraw DrawControlSet(const std::vector<DrawItem>& items, std::mt19937& random);
