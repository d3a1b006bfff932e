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
    // select slot 1, Right slot 2 and Down slot 3. The result lies between the
    // first and the last shown slot (unchanged when none is shown).
    int Move(int selection, Arrow arrow) const;

private:
    struct Cell {
        int row = 0;
        int column = 0;
    };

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
