#include "exercise/SelectionGrid.h"

#include "exercise/LayoutMath.h"

#include <algorithm>
#include <cstdlib>

SelectionGrid::SelectionGrid(bool threePictures, int pictureCount, std::function<bool(int slot)> shown)
    : threePictures_(threePictures), pictureCount_(pictureCount),
      columns_(kvr::layout::GridColumns(pictureCount)), shown_(std::move(shown)) {}

int SelectionGrid::Move(int selection, Arrow arrow) const {
    const bool valid = selection >= 1 && selection <= pictureCount_;
    switch (arrow) {
    case Arrow::Left:
        return KeptBetweenShown(valid ? Step(selection, -1, 0) : FirstSelection(1));
    case Arrow::Right:
        return KeptBetweenShown(valid ? Step(selection, 1, 0) : FirstSelection(2));
    case Arrow::Up:
        return KeptBetweenShown(valid ? Step(selection, 0, -1) : FirstSelection(1));
    case Arrow::Down:
        return KeptBetweenShown(valid ? Step(selection, 0, 1) : FirstSelection(3));
    }
    return selection;
}

int SelectionGrid::FirstSelection(int slot) const {
    return slot <= pictureCount_ ? Start(slot) : slot;
}

int SelectionGrid::Start(int selection) const {
    const int from = selection >= 1 && selection <= pictureCount_ ? selection : 1;
    for (int i = 0; i < pictureCount_; ++i) {
        const int slot = (from - 1 + i) % pictureCount_ + 1;
        if (shown_(slot)) {
            return slot;
        }
    }
    return selection;
}

int SelectionGrid::Step(int selection, int columnStep, int rowStep) const {
    if (threePictures_) {
        // The row of three has no rows to change.
        if (columnStep == 0) {
            return selection;
        }
        for (int slot = selection + columnStep; slot >= 1 && slot <= pictureCount_; slot += columnStep) {
            if (shown_(slot)) {
                return slot;
            }
        }
        return selection;
    }
    Cell cell{(selection - 1) / columns_, (selection - 1) % columns_};
    if (columnStep != 0) {
        cell = ColumnStep(cell, columnStep);
    }
    if (rowStep != 0) {
        cell = RowStep(cell, rowStep);
    }
    return SlotAt(cell.row, cell.column);
}

SelectionGrid::Cell SelectionGrid::ColumnStep(Cell cell, int step) const {
    int column = KeptInRow(cell.column + step);
    if (!ShownAt(cell.row, column)) {
        column = KeptInRow(column + step);
    }
    if (ShownAt(cell.row, column) && column != cell.column) {
        return {cell.row, column};
    }
    // Nothing further in this row: the other row, one column on.
    const int otherRow = cell.row == 0 ? 1 : 0;
    column = KeptInRow(cell.column + step);
    if (!ShownAt(otherRow, column)) {
        column += step;
    }
    if (column < 0 || column >= columns_ || !ShownAt(otherRow, column)) {
        return cell;
    }
    return {otherRow, column};
}

SelectionGrid::Cell SelectionGrid::RowStep(Cell cell, int step) const {
    const int row = std::clamp(cell.row + step, 0, 1);
    int nearest = -1;
    for (int column = 0; column < columns_; ++column) {
        if (ShownAt(row, column) &&
            (nearest < 0 || std::abs(column - cell.column) < std::abs(nearest - cell.column))) {
            nearest = column;
        }
    }
    return nearest < 0 ? cell : Cell{row, nearest};
}

bool SelectionGrid::ShownAt(int row, int column) const {
    const int slot = SlotAt(row, column);
    return slot >= 1 && slot <= pictureCount_ && shown_(slot);
}

int SelectionGrid::KeptInRow(int column) const {
    return std::clamp(column, 0, columns_ - 1);
}

int SelectionGrid::KeptBetweenShown(int selection) const {
    int first = 0;
    int last = 0;
    for (int slot = 1; slot <= pictureCount_; ++slot) {
        if (shown_(slot)) {
            first = first == 0 ? slot : first;
            last = slot;
        }
    }
    return first == 0 ? selection : std::clamp(selection, first, last);
}
