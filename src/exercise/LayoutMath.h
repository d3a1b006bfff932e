#pragma once

#include <cmath>

// The arithmetic of the exercise screen's geometry.
namespace kvr::layout {

// Real values become integers by cutting toward zero, never by rounding.
inline int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// A whole number times a factor held in single precision. The product is
// taken exactly (a float's 24 bits times a screen size fit in a double), so
// the factor's own rounding shows: 1000 x 0.9f is 899.99997, cut to 899.
inline int TruncTimes(int value, float factor) {
    return Trunc(static_cast<double>(value) * static_cast<double>(factor));
}

// The grid's columns: the pictures fill two rows, the upper one first, so
// five pictures stand three over two rather than a third row off the screen.
inline int GridColumns(int pictureCount) {
    return pictureCount > 1 ? (pictureCount + 1) / 2 : 1;
}

} // namespace kvr::layout
