#pragma once

#include "platform/core/AnsiString.h"

#include <array>

class TForm;
class TImage;
class TLabel;
class TShape;

// The controls of the exercise window that the layout places, in slot order.
struct ExerciseScreen {
    static constexpr int kSlots = 6;

    TForm* form = nullptr; // its client size is the layout's W x H
    std::array<TImage*, kSlots> pictures{};
    std::array<TShape*, kSlots> frames{};
    std::array<TShape*, kSlots> borders{};
    std::array<TLabel*, kSlots> captions{};
    std::array<TLabel*, kSlots> lines{}; // the presentation lines
    TShape* box = nullptr;               // behind the presentation lines
    TLabel* mainInfo = nullptr;
    TLabel* resultWord = nullptr;
};

// What the layout depends on besides the client size.
struct LayoutInput {
    int setType = 0;               // the set code of the settings, 0..7
    int level = 0;                 // the level setting
    int elementCount = 0;          // the number-of-elements setting
    int pictureCount = 0;          // slots in use
    bool threePictures = false;    // one row of three instead of the grid
    bool captions = false;         // captions setting
    bool presentationText = false; // presentation-text setting
    int taskKind = 0;              // kind of the current task (1..4; 0 before the first)
    AnsiString text;               // the presentation text of the current task
};

// The geometry of the exercise screen, derived from the client size with
// integer divisions and fixed factors; fonts shrink step by step until the
// texts fit. Texts are measured by the labels themselves (they size to their
// text).
class ExerciseLayout {
public:
    explicit ExerciseLayout(const ExerciseScreen& screen) : screen_(screen) {}

    // Pictures, frames, borders, captions and the presentation box from the
    // client size, then the captions, the presentation lines and the feedback
    // word. The window shows the current task afterwards.
    void Resize(const LayoutInput& input);
    // The captions of the slots in use: font, shrinking, centring, tops.
    void LayOutCaptions(const LayoutInput& input);
    // Breaks `input.text` into the presentation lines, sizes the box and
    // places the main label below it.
    void LayOutPresentation(const LayoutInput& input);
    // Fits the main label (its current text) into the window.
    void FitMainLabel();
    // The feedback word's font from the client width, centred.
    void SizeResultWord();

    // Caption 1's font size at the end of the last Resize.
    int CaptionFontSize() const { return captionFontSize_; }

private:
    // The picture cell before and after the adjustments of the layouts.
    struct Cell {
        int side = 0;   // S: the cell, picture and margins
        int margin = 0; // m: picture margin and border pen, from the first S
    };

    int Width() const;
    int Height() const;
    int Pen() const;
    TLabel* Caption1() const { return screen_.captions[0]; }
    TLabel* Line1() const { return screen_.lines[0]; }

    void SetCaptionFont(const LayoutInput& input);
    void SizeBoxForOneLine();
    // Both place pictures 1..n and return the box's top.
    int PlaceThreePictures(const LayoutInput& input, Cell cell);
    int PlaceGrid(const LayoutInput& input, Cell cell);
    void PlaceBoxAndLine1(int boxTop);
    void HideSlotsAndLines();
    void PlaceSlotShapes(int pictureCount, int margin);

    void FitCaptionsToWidth(const LayoutInput& input, int count);
    void PlaceCaptions(const LayoutInput& input, int count);
    void SizeWordBox(const LayoutInput& input);

    // One round of the presentation loop after the text is broken: false
    // when the lines had to shrink and the round is to be run again.
    bool PlaceLinesAndLabel(const LayoutInput& input, int lineCount, int limit);
    void StackLines(int lineCount);
    void MoveBoxAboveFrame1(int lineCount);
    void RestackLines(int lineCount);
    // Line 1 one point smaller (the other lines follow it before they are
    // measured); false once it is at 0.
    bool ShrinkLine1();
    void CentreResultWord();

    ExerciseScreen screen_;
    int captionFontSize_ = 0;
    int boxHeight_ = 0; // the box as first sized for one line of text
};
