// The control set drawn to match the trained one: as many items, of the
// trained items' levels and categories where the content has them, never a
// trained item, an item twice or an item of another task type.
#include "programs/ControlDraw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct DrawCase {
    const char* name;
    std::vector<DrawItem> items;
    int exact, level, category, taskType, unmatched;
};

// {taskType, category, level, trained}
const std::vector<DrawCase> kCases = {
    {"enough items of each level and category",
     {{1, 1, 1, true},
      {1, 1, 1, true},
      {1, 2, 3, true},
      {1, 1, 1, false},
      {1, 1, 1, false},
      {1, 2, 3, false},
      {1, 2, 1, false},
      {1, 1, 3, false}},
     3,
     0,
     0,
     0,
     0},
    {"too few untrained items: the rest unmatched",
     {{1, 1, 1, true}, {1, 1, 1, true}, {1, 1, 1, true}, {1, 1, 1, false}},
     1,
     0,
     0,
     0,
     2},
    {"the category lacking at the level: the level kept",
     {{1, 1, 2, true}, {1, 3, 2, false}, {1, 1, 4, false}},
     0,
     1,
     0,
     0,
     0},
    {"the level lacking: the category kept",
     {{1, 1, 2, true}, {1, 1, 5, false}, {1, 3, 4, false}},
     0,
     0,
     1,
     0,
     0},
    {"neither: another item of the task type", {{1, 1, 2, true}, {1, 3, 5, false}}, 0, 0, 0, 1, 0},
    {"never an item of another task type", {{1, 1, 2, true}, {2, 1, 2, false}}, 0, 0, 0, 0, 1},
    {"an exact match is not taken by a looser one first",
     {{1, 1, 1, true}, {1, 2, 1, true}, {1, 2, 1, false}},
     1,
     0,
     0,
     0,
     1},
    {"no trained set: nothing drawn", {{1, 1, 1, false}, {1, 2, 1, false}}, 0, 0, 0, 0, 0},
};

TEST(ControlDraw, MatchesTheTrainedSetWhereTheContentAllows) {
    for (const DrawCase& c : kCases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::mt19937 random(seed);
            const ControlDraw draw = DrawControlSet(c.items, random);
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            EXPECT_EQ(draw.Count(DrawMatch::Exact), c.exact);
            EXPECT_EQ(draw.Count(DrawMatch::Level), c.level);
            EXPECT_EQ(draw.Count(DrawMatch::Category), c.category);
            EXPECT_EQ(draw.Count(DrawMatch::TaskType), c.taskType);
            EXPECT_EQ(draw.unmatched, c.unmatched);
            std::set<std::size_t> drawn;
            std::set<std::size_t> matched;
            for (const DrawnControl& control : draw.drawn) {
                EXPECT_FALSE(c.items[control.item].trained);
                EXPECT_TRUE(c.items[control.trained].trained);
                EXPECT_EQ(c.items[control.item].taskType, c.items[control.trained].taskType);
                EXPECT_TRUE(drawn.insert(control.item).second) << "drawn twice: " << control.item;
                EXPECT_TRUE(matched.insert(control.trained).second);
            }
        }
    }
}

// The draw is at random among the items that match equally well, and the
// same generator's state draws the same set.
TEST(ControlDraw, AtRandomAmongEqualMatches) {
    std::vector<DrawItem> items = {{1, 1, 1, true}};
    for (int i = 0; i < 10; ++i) {
        items.push_back({1, 1, 1, false});
    }
    std::set<std::size_t> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::mt19937 again(seed);
        const std::size_t item = DrawControlSet(items, random).drawn.at(0).item;
        EXPECT_EQ(DrawControlSet(items, again).drawn.at(0).item, item);
        seen.insert(item);
    }
    EXPECT_GT(seen.size(), 5U);
}

} // namespace
