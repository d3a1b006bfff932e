#pragma once

#include <functional>

// The keyboard selection over the picture slots (1-based): how the arrow keys
// move it in the three-picture row and in the grid of two rows, skipping the
// slots whose picture is not shown.
class SelectionGrid {
public:
    enum class Arrow { Left, Up, Right, Down };

    // `shown` tells whether the picture of a slot (1..pictureCount) is visible.
    SelectionGrid(bool threePictures, int pictureCount, std::function<bool(int slot)> shown);

    // The selection after the arrow. Without a valid selection Left and Up
    // select slot 1, Right slot 2 and Down slot 3 (or the next shown slot
    // after it). The row of three steps over a slot without a picture to the
    // next one that has one, and stays where no further one has. The result
    // lies between the first and the last shown slot (unchanged when none
    // is shown).
    int Move(int selection, Arrow arrow) const;
    // The selection a task starts with: `selection` when its slot shows a
    // picture, else the next slot that shows one, on from the first slot
    // after the last (unchanged when none does).
    int Start(int selection) const;

private:
    struct Cell {
        int row = 0;
        int column = 0;
    };

    // An arrow's slot without a selection: `slot`, or the next shown one
    // when it lies on the board.
    int FirstSelection(int slot) const;
    int Step(int selection, int columnStep, int rowStep) const;
    // Column and row moves in the grid of two rows of pictureCount / 2 columns.
    Cell ColumnStep(Cell cell, int step) const;
    Cell RowStep(Cell cell, int step) const;
    int SlotAt(int row, int column) const { return row * columns_ + column + 1; }
    bool ShownAt(int row, int column) const;
    int KeptInRow(int column) const;
    int KeptBetweenShown(int selection) const;

    bool threePictures_ = false;
    int pictureCount_ = 0;
    int columns_ = 1;
    std::function<bool(int)> shown_;
};
