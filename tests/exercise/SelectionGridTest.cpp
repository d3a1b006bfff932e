#include "exercise/SelectionGrid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Arrow = SelectionGrid::Arrow;

struct Move {
    const char* name;
    bool threePictures;
    int pictures;
    std::set<int> hidden;
    int from;
    Arrow arrow;
    int to;
};

// The grid of six is 1 2 3 over 4 5 6; the row of three is 1 (left), 2
// (right), 3 (middle).
const Move kMoves[] = {
    {"right within the row", false, 6, {}, 1, Arrow::Right, 2},
    {"right past a hidden picture", false, 6, {2}, 1, Arrow::Right, 3},
    {"right at the row's end goes to the other row", false, 6, {}, 3, Arrow::Right, 6},
    {"right with nothing further in either row stays", false, 6, {3, 6}, 2, Arrow::Right, 2},
    {"right over two hidden pictures goes to the other row", false, 6, {2, 3}, 1, Arrow::Right, 5},
    {"left at the row's start goes to the other row", false, 6, {}, 1, Arrow::Left, 4},
    {"left within the lower row", false, 6, {}, 6, Arrow::Left, 5},
    {"down to the same column", false, 6, {}, 2, Arrow::Down, 5},
    {"down to the nearest shown column, the first of two", false, 6, {5}, 2, Arrow::Down, 4},
    {"down to the one shown column", false, 6, {4, 5}, 1, Arrow::Down, 6},
    {"up into an empty row stays", false, 6, {1, 2, 3}, 5, Arrow::Up, 5},
    {"down from the lower row stays", false, 6, {}, 5, Arrow::Down, 5},
    {"four pictures: two columns", false, 4, {}, 2, Arrow::Down, 4},
    {"four pictures: right at the end goes down", false, 4, {}, 2, Arrow::Right, 4},
    {"five pictures: three over two", false, 5, {}, 3, Arrow::Down, 5},
    {"no selection: left takes slot 1", false, 6, {}, 0, Arrow::Left, 1},
    {"no selection: right takes slot 2", false, 6, {}, -1, Arrow::Right, 2},
    {"no selection: up takes slot 1", false, 6, {}, 7, Arrow::Up, 1},
    {"no selection: down takes slot 3", false, 6, {}, 0, Arrow::Down, 3},
    {"kept between the first and last shown", false, 6, {1, 2}, 0, Arrow::Left, 3},
    {"the row of three moves by number", true, 3, {}, 3, Arrow::Left, 2},
    {"the row of three has no rows", true, 3, {}, 2, Arrow::Down, 2},
    {"the row of three stops at the first", true, 3, {}, 1, Arrow::Left, 1},
    {"two pictures in the row: the middle is no selection", true, 2, {}, 3, Arrow::Right, 2},
    {"two pictures in the row: down is kept to the last", true, 2, {}, 3, Arrow::Down, 2},
    {"no selection: right past a hidden slot 2", false, 6, {2}, 0, Arrow::Right, 3},
    {"the row of three steps over a hidden picture", true, 3, {2}, 1, Arrow::Right, 3},
    {"the row of three stays with no picture further", true, 3, {3}, 2, Arrow::Right, 2},
};

TEST(SelectionGrid, TheArrowsMoveTheSelectionOverTheShownPictures) {
    for (const Move& move : kMoves) {
        const SelectionGrid grid(move.threePictures, move.pictures,
                                 [&move](int slot) { return move.hidden.count(slot) == 0; });
        EXPECT_EQ(grid.Move(move.from, move.arrow), move.to) << move.name;
    }
}

struct StartCase {
    const char* name;
    bool threePictures;
    int pictures;
    std::set<int> hidden;
    int selection;
    int start;
};

const StartCase kStarts[] = {
    {"a shown slot keeps the selection", false, 6, {}, 1, 1},
    {"past pictures asked already", false, 6, {1, 2}, 1, 3},
    {"on from the first after the last", false, 6, {5, 6}, 5, 1},
    {"no picture shown: unchanged", false, 4, {1, 2, 3, 4}, 1, 1},
    {"a choice of two: not the empty middle", true, 2, {}, 3, 1},
};

TEST(SelectionGrid, ATaskStartsWithASlotThatShowsAPicture) {
    for (const StartCase& c : kStarts) {
        const SelectionGrid grid(c.threePictures, c.pictures,
                                 [&c](int slot) { return c.hidden.count(slot) == 0; });
        EXPECT_EQ(grid.Start(c.selection), c.start) << c.name;
    }
}

} // namespace
