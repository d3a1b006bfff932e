#include "exercise/ExerciseLayout.h"

#include "exercise/LayoutMath.h"
#include "exercise/PresentationLines.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <algorithm>
#include <span>

using kvr::layout::Trunc;
using kvr::layout::TruncTimes;

namespace {

constexpr int kSlots = ExerciseScreen::kSlots;
constexpr int kWordsByCategory = 1;
constexpr int kTrueFalse = 4;
constexpr int kDefinitionTask = 2;
// The box of a word presentation is sized for one line below this level.
constexpr int kLongWordLevel = 43;
// 1 / 2.1 with 2.1 held in single precision.
constexpr double kOneBy2Point1 = 1.0 / static_cast<double>(2.1f);

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

int Bottom(const TControl& control) {
    return control.Top() + control.Height();
}

int Right(const TControl& control) {
    return control.Left() + control.Width();
}

void CentreIn(TControl& control, int width) {
    control.SetLeft((width - control.Width()) / 2);
}

int FontSize(const TControl& control) {
    return control.Font()->Size();
}

void SetFontSize(TControl& control, int size) {
    control.Font()->SetSize(size);
}

int SlotsInUse(const LayoutInput& input) {
    return std::clamp(input.pictureCount, 0, kSlots);
}

// The settings hold 4 or 6 elements; anything else is taken as the nearest,
// so the three lines a text may need are always among the lines in use.
int LinesInUse(const LayoutInput& input) {
    return std::clamp(input.elementCount, 4, kSlots);
}

// Words presented one at a time: the basic sets at the lower levels and the
// words by category.
bool IsWordSet(const LayoutInput& input) {
    const bool levelled = input.setType == 0 || input.setType == 6 || input.setType == 7;
    return (levelled && input.level < kLongWordLevel) || input.setType == kWordsByCategory;
}

} // namespace

int ExerciseLayout::Width() const {
    return screen_.form->ClientWidth();
}

int ExerciseLayout::Height() const {
    return screen_.form->ClientHeight();
}

int ExerciseLayout::Pen() const {
    return screen_.box->Pen()->Width();
}

void ExerciseLayout::Resize(const LayoutInput& input) {
    if (Width() <= 0 || Height() <= 0) {
        return; // no client area (a minimised window): nothing to place
    }
    SetCaptionFont(input);
    SizeBoxForOneLine();
    Cell cell;
    cell.side = std::min(Width() * 63 / 256, Height() * 63 / 192);
    cell.margin = cell.side / 40;
    const int boxTop = input.threePictures ? PlaceThreePictures(input, cell) : PlaceGrid(input, cell);
    captionFontSize_ = FontSize(*Caption1());
    PlaceBoxAndLine1(boxTop);
    HideSlotsAndLines();
    PlaceSlotShapes(SlotsInUse(input), cell.margin);
    LayOutCaptions(input);
    LayOutPresentation(input);
    CentreResultWord();
}

void ExerciseLayout::SetCaptionFont(const LayoutInput& input) {
    const int w = Width();
    const int h = Height();
    int size = 0;
    if (input.threePictures) {
        size = Trunc(std::min(w * 0.03125, h * 1.0 / 24));
    } else {
        size = std::min(Trunc(w * 2 / 85.0), h / 32);
    }
    SetFontSize(*Caption1(), size);
}

// The box as it would be for one line in the presentation font; its height
// makes room for the text in the grid. Line 1 keeps its own font.
void ExerciseLayout::SizeBoxForOneLine() {
    TLabel& line = *Line1();
    TFont saved;
    saved.Assign(*line.Font());
    const int size = std::min(Width() / 40, Height() / 30);
    SetFontSize(line, size);
    SetFontSize(*screen_.mainInfo, size);
    const int pen = std::min(Width() / 170, Height() / 128);
    TShape& box = *screen_.box;
    box.Pen()->SetWidth(pen);
    box.SetBounds(box.Left(), box.Top(), line.Width() + 4 * pen, line.Height() + 2 * pen + 4);
    boxHeight_ = box.Height();
    line.Font()->Assign(saved);
}

int ExerciseLayout::PlaceThreePictures(const LayoutInput& input, Cell cell) {
    const double w = Width();
    const double h = Height();
    const double s = cell.side;
    const double caption = Caption1()->Height();
    int r = 0;
    int boxTop = 0;
    if (input.setType == kTrueFalse) {
        r = input.presentationText ? Trunc(h * 7 * 0.125 - caption - s) : Trunc((h - s) * 0.5);
        boxTop = Trunc(h * 0.25);
    } else if (input.presentationText) {
        r = Trunc(h * 0.05 - caption + s * 0.5);
        boxTop = Trunc(h * kOneBy2Point1 + r - caption * 0.5);
    } else {
        r = Trunc(h * 0.1 - caption + s * 0.5);
        boxTop = Trunc(h * 0.5 + r);
    }
    // Left, right, centre.
    const double centre = (w - s) * 0.5;
    const double lefts[] = {centre - w / 3, centre + w / 3, centre};
    const int side = cell.side - 2 * cell.margin;
    for (int i = 0; i < 3; ++i) {
        screen_.pictures[At(i)]->SetBounds(Trunc(lefts[i]), r + cell.margin, side, side);
    }
    return boxTop;
}

int ExerciseLayout::PlaceGrid(const LayoutInput& input, Cell cell) {
    const int w = Width();
    const int h = Height();
    TLabel& caption = *Caption1();
    int s = cell.side;
    if (input.captions) {
        s -= caption.Height() / 2;
    }
    if (input.presentationText) {
        // The box takes its share of the upper three quarters.
        const float q = static_cast<float>(boxHeight_ / (h * 3 * 0.25));
        const double kept = 1.0 - static_cast<double>(q);
        s = Trunc(kept * s);
        SetFontSize(caption, Trunc(FontSize(caption) * kept));
    }
    int g = TruncTimes(h, 0.38f);
    if (input.captions) {
        g += caption.Height() / 2;
    }
    if (input.presentationText) {
        g -= boxHeight_ / 2;
    }
    const int t = h / 10 - caption.Height();
    const int count = SlotsInUse(input);
    const int columns = kvr::layout::GridColumns(count);
    const double offset = count <= 4 ? -0.5 : -1.0; // centres the columns on the middle
    const int side = s - 2 * cell.margin;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const int left = Trunc((w - s) / 2 + w / 3.0 * (column + offset) + cell.margin);
        screen_.pictures[At(i)]->SetBounds(left, row * g + t + cell.margin, side, side);
    }
    return 2 * g + t;
}

void ExerciseLayout::PlaceBoxAndLine1(int boxTop) {
    screen_.box->SetTop(boxTop);
    Line1()->SetTop(boxTop + Pen() + 1);
    screen_.mainInfo->SetTop(Line1()->Top());
    screen_.box->SendToBack();
}

void ExerciseLayout::HideSlotsAndLines() {
    for (std::size_t i = 0; i < kSlots; ++i) {
        screen_.frames[i]->Hide();
        screen_.borders[i]->Hide();
        screen_.captions[i]->Hide();
        screen_.lines[i]->Hide();
    }
}

// Border and frame around each picture, behind it; the caption just below.
void ExerciseLayout::PlaceSlotShapes(int pictureCount, int margin) {
    const int f = std::min(Width() / 85, Height() / 64);
    for (int i = 0; i < pictureCount; ++i) {
        const TImage& picture = *screen_.pictures[At(i)];
        TShape& border = *screen_.borders[At(i)];
        TShape& frame = *screen_.frames[At(i)];
        frame.Pen()->SetWidth(f + 2);
        border.Pen()->SetWidth(margin);
        const int borderSide = picture.Width() + 2 * margin;
        border.SetBounds(picture.Left() - margin, picture.Top() - margin, borderSide, borderSide);
        const int frameSide = borderSide + 2 * f;
        frame.SetBounds(border.Left() - f, border.Top() - f, frameSide, frameSide);
        screen_.captions[At(i)]->SetTop(Bottom(picture) + f + 1);
        border.SendToBack();
        frame.SendToBack();
    }
}

void ExerciseLayout::LayOutCaptions(const LayoutInput& input) {
    const int count = SlotsInUse(input);
    for (int i = 0; i < count; ++i) {
        SetFontSize(*screen_.captions[At(i)], captionFontSize_);
    }
    FitCaptionsToWidth(input, count);
    PlaceCaptions(input, count);
    SizeWordBox(input);
}

// All captions shrink together until the widest fits.
void ExerciseLayout::FitCaptionsToWidth(const LayoutInput& input, int count) {
    int widest = Width() / 4;
    if (input.setType == kTrueFalse) {
        widest = TruncTimes(screen_.pictures[0]->Width(), 0.94f);
    } else if (input.threePictures) {
        widest = Width() / 3;
    }
    const auto captions = std::span(screen_.captions).first(At(count));
    const auto tooWide = [&] {
        return std::ranges::any_of(captions,
                                   [&](const TLabel* caption) { return caption->Width() > widest; });
    };
    while (FontSize(*Caption1()) > 0 && tooWide()) {
        for (TLabel* caption : captions) {
            SetFontSize(*caption, FontSize(*caption) - 1);
        }
    }
}

// Centred under the picture: inside its bottom edge for true/false, else
// just below the frame. A caption of the full third under an outer picture
// of the row of three would stick out of the window by a few pixels; it is
// kept inside.
void ExerciseLayout::PlaceCaptions(const LayoutInput& input, int count) {
    for (int i = 0; i < count; ++i) {
        TLabel& caption = *screen_.captions[At(i)];
        const TImage& picture = *screen_.pictures[At(i)];
        const int centred = picture.Left() + (picture.Width() - caption.Width()) / 2;
        caption.SetLeft(std::clamp(centred, 0, std::max(Width() - caption.Width(), 0)));
        if (input.setType == kTrueFalse) {
            caption.SetTop(Bottom(picture) - caption.Height() - 1);
        } else {
            caption.SetTop(Bottom(*screen_.frames[At(i)]) + 1);
        }
        caption.BringToFront();
    }
}

// A single word gets a box of one line with room on both sides.
void ExerciseLayout::SizeWordBox(const LayoutInput& input) {
    if (!input.presentationText || !IsWordSet(input)) {
        return;
    }
    const int w = Width();
    const int h = Height();
    const int pen = Pen();
    TLabel& line = *Line1();
    SetFontSize(line, h / 30 < w / 40 ? h / 30 : w / 40 - 4);
    TShape& box = *screen_.box;
    const int boxWidth = 2 * pen + line.Width() + 20;
    box.SetBounds(w / 2 - boxWidth / 2, box.Top(), boxWidth, 2 * pen + line.Height() + 1);
    line.SetLeft(box.Left() + pen + 10);
}

void ExerciseLayout::LayOutPresentation(const LayoutInput& input) {
    const int w = Width();
    const int h = Height();
    const int lineSize = std::min(h / 30, w / 40);
    SetFontSize(*screen_.mainInfo, std::min(h / 24, w / 32));
    CentreIn(*screen_.mainInfo, w);
    const int lineCount = LinesInUse(input);
    for (int i = 0; i < lineCount; ++i) {
        SetFontSize(*screen_.lines[At(i)], lineSize);
    }
    const PresentationLines lines(std::span(screen_.lines).first(At(lineCount)), w, h, Pen());
    const int limit = h - h / 8 - lineSize;
    for (;;) {
        if (FontSize(*Line1()) > 0 && !lines.Break(input.text, input.setType)) {
            ShrinkLine1();
            continue;
        }
        lines.MatchLine1Font();
        if (PlaceLinesAndLabel(input, lineCount, limit)) {
            break;
        }
    }
    lines.MatchLine1Font();
    // Once, not on every round: restacking every control of the window
    // costs more than a round, and no round depends on the order.
    RestackLines(lineCount);
}

bool ExerciseLayout::PlaceLinesAndLabel(const LayoutInput& input, int lineCount, int limit) {
    StackLines(lineCount);
    if (input.setType == kTrueFalse) {
        MoveBoxAboveFrame1(lineCount);
    }
    const TShape& box = *screen_.box;
    // A box across the whole width that also reaches the control bar.
    if (Right(box) >= Width() && Bottom(box) >= limit && ShrinkLine1()) {
        return false;
    }
    TLabel& label = *screen_.mainInfo;
    label.SetTop(Bottom(box) + 20);
    if (input.taskKind == kDefinitionTask) {
        return true;
    }
    FitMainLabel();
    return Bottom(label) < limit || !ShrinkLine1();
}

// Line 1 centred at its top, each further line centred below the one before;
// the box around them all.
void ExerciseLayout::StackLines(int lineCount) {
    const int w = Width();
    const int pen = Pen();
    CentreIn(*Line1(), w);
    int height = 2 * pen + 4 + Line1()->Height();
    for (int i = 1; i < lineCount; ++i) {
        TLabel& line = *screen_.lines[At(i)];
        line.SetTop(Bottom(*screen_.lines[At(i - 1)]));
        CentreIn(line, w);
        if (!line.Caption().IsEmpty()) {
            height += line.Height();
        }
    }
    int widest = 0;
    for (int i = 0; i + 1 < lineCount; ++i) {
        widest = std::max(widest, screen_.lines[At(i)]->Width());
    }
    TShape& box = *screen_.box;
    const int boxWidth = 4 * pen + widest;
    box.SetBounds((w - boxWidth) / 2, box.Top(), boxWidth, height);
}

// True/false puts the statement above the pictures: the box and its lines
// move up together, clear of frame 1.
void ExerciseLayout::MoveBoxAboveFrame1(int lineCount) {
    TShape& box = *screen_.box;
    const int overlap = Bottom(box) + 2 * Pen() - screen_.frames[0]->Top();
    if (overlap <= 0) {
        return;
    }
    box.SetTop(box.Top() - overlap);
    for (int i = 0; i < lineCount; ++i) {
        TLabel& line = *screen_.lines[At(i)];
        line.SetTop(line.Top() - overlap);
    }
}

void ExerciseLayout::RestackLines(int lineCount) {
    for (int i = lineCount - 1; i >= 0; --i) {
        screen_.lines[At(i)]->BringToFront();
    }
    screen_.box->SendToBack();
}

bool ExerciseLayout::ShrinkLine1() {
    const int size = FontSize(*Line1());
    if (size <= 0) {
        return false;
    }
    SetFontSize(*Line1(), size - 1);
    return size - 1 > 0;
}

void ExerciseLayout::FitMainLabel() {
    const int w = Width();
    const int h = Height();
    const int bottomLimit = h - h / 8;
    const int widthLimit = TruncTimes(w, 0.91f);
    TLabel& label = *screen_.mainInfo;
    SetFontSize(label, std::min(h / 24, w / 32));
    CentreIn(label, w);
    if (Right(label) >= w && Bottom(label) >= bottomLimit) {
        while (Right(label) >= w && FontSize(label) > 0) {
            SetFontSize(label, FontSize(label) - 1);
            CentreIn(label, w);
        }
        return;
    }
    while (label.Width() > widthLimit && FontSize(label) > 0) {
        SetFontSize(label, FontSize(label) - 1);
    }
    CentreIn(label, w);
}

void ExerciseLayout::SizeResultWord() {
    SetFontSize(*screen_.resultWord, Width() / 22);
    CentreResultWord();
}

void ExerciseLayout::CentreResultWord() {
    CentreIn(*screen_.resultWord, Width());
}
