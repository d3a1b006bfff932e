#pragma once

#include "platform/core/AnsiString.h"

#include <span>

class TLabel;

// Breaks the presentation text into the presentation lines, measured in the
// lines' own font: at most three lines, a wider line for long texts, and
// never a one-letter word at the end of a line (it moves to the next one).
class PresentationLines {
public:
    // The lines in order (line 1 first, at its final top); the client size;
    // the pen of the box around them.
    PresentationLines(std::span<TLabel* const> lines, int clientWidth, int clientHeight, int pen);

    // Fills the lines from line 1. False when the text needs more lines or
    // more height than the screen gives below line 1; the lines then hold
    // what was placed so far.
    bool Break(const AnsiString& text, int setType) const;
    // Every line takes line 1's font size. The layout shrinks line 1 alone
    // and lets the others follow only where they are measured: each font
    // change measures a line again.
    void MatchLine1Font() const;

private:
    // The room below line 1's top, down to the control bar.
    int Room() const;
    // Empties the lines from `first` (0-based) on, the last first.
    void ClearFrom(std::size_t first) const;
    bool FillWordByWord(const AnsiString& text, int lineWidth, int maxLines, int room) const;

    std::span<TLabel* const> lines_;
    int width_ = 0;
    int height_ = 0;
    int pen_ = 0;
};
