#include "LayoutWindow.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The picture cells, borders and frames from the client size, the caption
// font, the three-picture cases and the stacking order.

namespace {

using kvrtest::LayoutWindow;

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

Box BoxOf(const TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.left << ", " << box.top << ") " << box.width << " x " << box.height;
}

LayoutInput Grid(int pictures) {
    LayoutInput input;
    input.setType = 1;
    input.elementCount = pictures;
    input.pictureCount = pictures;
    return input;
}

LayoutInput ThreePictures(int setType) {
    LayoutInput input;
    input.setType = setType;
    input.elementCount = 4;
    input.pictureCount = 3;
    input.threePictures = true;
    return input;
}

int IndexOf(TForm& form, const TControl* control) {
    for (int i = 0; i < form.ControlCount(); ++i) {
        if (form.Controls(i) == control) {
            return i;
        }
    }
    return -1;
}

// The picture cell S, its margin m, the frame margin F and the lefts of the
// pictures, by window size and picture count. The row gap is H x 0.38 in
// single precision: at 600 that is 227.99999, cut to 227.
struct CellRow {
    int width;
    int height;
    int pictures;
    int cell;   // S
    int margin; // m
    int frame;  // F
    int rowGap; // g
    std::vector<int> lefts;
};

const CellRow kGridRows[] = {
    {1024, 768, 4, 252, 6, 12, 291, {221, 562}},     {1024, 768, 6, 252, 6, 12, 291, {50, 392, 733}},
    {1024, 768, 5, 252, 6, 12, 291, {50, 392, 733}}, // three over two, as six
    {800, 600, 4, 196, 4, 9, 227, {172, 439}},       {800, 600, 6, 196, 4, 9, 227, {39, 306, 572}},
    {1920, 1080, 4, 354, 8, 16, 410, {471, 1111}},   {1920, 1080, 6, 354, 8, 16, 410, {151, 791, 1431}},
};

TEST(ExerciseLayout, GridCellsBordersAndFramesFollowTheClientSize) {
    for (const CellRow& row : kGridRows) {
        SCOPED_TRACE(testing::Message()
                     << row.width << " x " << row.height << ", " << row.pictures << " pictures");
        LayoutWindow window(row.width, row.height);
        window.Layout().Resize(Grid(row.pictures));
        const ExerciseScreen& screen = window.screen;
        const int side = row.cell - 2 * row.margin;
        const int top = row.height / 10 - screen.captions[0]->Height() + row.margin;
        const int columns = (row.pictures + 1) / 2;
        for (int i = 0; i < row.pictures; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            const int left = row.lefts[static_cast<std::size_t>(i % columns)];
            const Box picture{left, top + i / columns * row.rowGap, side, side};
            EXPECT_EQ(BoxOf(*screen.pictures[slot]), picture) << "picture " << i + 1;
            const int m = row.margin;
            const Box border{picture.left - m, picture.top - m, side + 2 * m, side + 2 * m};
            EXPECT_EQ(BoxOf(*screen.borders[slot]), border) << "border " << i + 1;
            const int f = row.frame;
            const Box frame{border.left - f, border.top - f, border.width + 2 * f, border.width + 2 * f};
            EXPECT_EQ(BoxOf(*screen.frames[slot]), frame) << "frame " << i + 1;
            EXPECT_EQ(screen.borders[slot]->Pen()->Width(), m);
            EXPECT_EQ(screen.frames[slot]->Pen()->Width(), f + 2);
        }
    }
}

// Left, right and centre in one row; the tops come from the four cases.
TEST(ExerciseLayout, ThreePicturesSitLeftRightAndCentre) {
    const CellRow rows[] = {
        {1024, 768, 3, 252, 6, 12, 0, {44, 727, 386}},
        {800, 600, 3, 196, 4, 9, 0, {35, 568, 302}},
        {1920, 1080, 3, 354, 8, 16, 0, {143, 1423, 783}},
    };
    for (const CellRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        LayoutWindow window(row.width, row.height);
        window.Layout().Resize(ThreePictures(4));
        const int side = row.cell - 2 * row.margin;
        const int top = (row.height - row.cell) / 2 + row.margin; // true/false without text
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(BoxOf(*window.screen.pictures[i]), (Box{row.lefts[i], top, side, side}))
                << "picture " << i + 1;
            EXPECT_EQ(window.screen.frames[i]->Left(), row.lefts[i] - row.margin - row.frame);
        }
    }
}

// The vertical offset r and the box's top, with caption 1's height c:
// true/false with text r = H x 7/8 - c - S, box at H/4; without text the
// row is centred; other sets with text r = H x 0.05 - c + S/2, box at
// H / 2.1 (2.1 in single precision) + r - c/2; without text
// r = H x 0.1 - c + S/2, box at H/2 + r.
TEST(ExerciseLayout, ThreePictureRowAndBoxTopByCase) {
    struct Case {
        int setType;
        bool text;
        int width;
        int height;
    };
    const Case cases[] = {{4, true, 1024, 768},  {4, false, 1024, 768}, {3, true, 1024, 768},
                          {3, false, 1024, 768}, {5, true, 1920, 1080}, {0, false, 1366, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set type " << c.setType << (c.text ? " with" : " without")
                                        << " text at " << c.width << " x " << c.height);
        LayoutWindow window(c.width, c.height);
        LayoutInput input = ThreePictures(c.setType);
        input.presentationText = c.text;
        window.Layout().Resize(input);
        const double h = c.height;
        const double s = std::min(c.width * 63 / 256, c.height * 63 / 192);
        const double caption = window.screen.captions[0]->Height();
        int r = 0;
        int boxTop = 0;
        if (c.setType == 4) {
            r = static_cast<int>(c.text ? h * 7 / 8 - caption - s : (h - s) / 2);
            boxTop = c.height / 4;
        } else if (c.text) {
            r = static_cast<int>(h * 0.05 - caption + s / 2);
            boxTop = static_cast<int>(h / static_cast<double>(2.1f) + r - caption / 2);
        } else {
            r = static_cast<int>(h * 0.1 - caption + s / 2);
            boxTop = static_cast<int>(h / 2 + r);
        }
        const int m = static_cast<int>(s) / 40;
        EXPECT_EQ(window.screen.pictures[0]->Top(), r + m);
        const int pen = std::min(c.width / 170, c.height / 128);
        const TShape& box = *window.screen.box;
        if (c.setType == 4) {
            // The box then moves up, clear of frame 1, with its lines.
            boxTop = std::min(boxTop, window.screen.frames[0]->Top() - 2 * pen - box.Height());
        }
        EXPECT_EQ(box.Top(), boxTop);
        EXPECT_EQ(window.screen.lines[0]->Top(), boxTop + pen + 1);
    }
}

TEST(ExerciseLayout, TheCaptionFontComesFromTheClientSize) {
    struct Case {
        int width;
        int height;
        bool threePictures;
        int fontSize;
    };
    // Row of three: the smaller of W / 32 and H / 24; grid: W x 2/85 unless
    // that is above H / 32.
    const Case cases[] = {{1024, 768, true, 32},  {1366, 768, true, 32},  {800, 600, true, 25},
                          {1280, 1024, true, 40}, {1024, 768, false, 24}, {1920, 1080, false, 33},
                          {800, 600, false, 18},  {1280, 1024, false, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << (c.threePictures ? " row" : " grid"));
        LayoutWindow window(c.width, c.height);
        window.Layout().Resize(c.threePictures ? ThreePictures(3) : Grid(4));
        EXPECT_EQ(window.Layout().CaptionFontSize(), c.fontSize);
        EXPECT_EQ(window.screen.captions[0]->Font()->Size(), c.fontSize);
    }
}

// Captions take half their height from the cell; a presentation box takes
// its share q of the upper three quarters from the cell and the caption font.
TEST(ExerciseLayout, CaptionsAndPresentationShrinkTheGrid) {
    LayoutWindow probe(1024, 768);
    TLabel& line = *probe.screen.lines[0];
    line.Font()->SetSize(25);
    const int boxHeight = line.Height() + 2 * 6 + 4;
    const float q = static_cast<float>(boxHeight / (768 * 0.75));

    LayoutWindow window(1024, 768);
    LayoutInput input = Grid(4);
    input.captions = true;
    input.presentationText = true;
    input.taskKind = 2;
    window.Layout().Resize(input);

    TLabel& caption = *window.screen.captions[0];
    probe.screen.captions[0]->Font()->SetSize(24);
    const int s = 252 - probe.screen.captions[0]->Height() / 2;
    const int shrunk = static_cast<int>((1.0 - static_cast<double>(q)) * s);
    EXPECT_EQ(window.screen.pictures[0]->Width(), shrunk - 12);
    EXPECT_EQ(window.Layout().CaptionFontSize(), static_cast<int>(24 * (1.0 - static_cast<double>(q))));
    const int g = 291 + caption.Height() / 2 - boxHeight / 2;
    const int t = 76 - caption.Height();
    EXPECT_EQ(window.screen.pictures[0]->Top(), t + 6);
    EXPECT_EQ(window.screen.pictures[2]->Top(), g + t + 6);
    EXPECT_EQ(window.screen.box->Top(), 2 * g + t);
    EXPECT_EQ(window.screen.box->Height(), boxHeight) << "an empty text keeps the box at one line";
}

TEST(ExerciseLayout, ResizeHidesTheSlotsAndLinesAndStacksTheControls) {
    LayoutWindow window(1024, 768);
    ExerciseScreen& screen = window.screen;
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        screen.frames[i]->Show();
        screen.borders[i]->Show();
        screen.captions[i]->Show();
        screen.lines[i]->Show();
    }
    LayoutInput input = Grid(6);
    input.presentationText = true;
    window.Layout().Resize(input);
    TForm& form = window.Form();
    const int box = IndexOf(form, screen.box);
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i + 1);
        EXPECT_FALSE(screen.frames[i]->Visible());
        EXPECT_FALSE(screen.borders[i]->Visible());
        EXPECT_FALSE(screen.captions[i]->Visible());
        EXPECT_FALSE(screen.lines[i]->Visible());
        const int frame = IndexOf(form, screen.frames[i]);
        const int border = IndexOf(form, screen.borders[i]);
        const int picture = IndexOf(form, screen.pictures[i]);
        EXPECT_LT(box, frame);
        EXPECT_LT(frame, border);
        EXPECT_LT(border, picture);
        EXPECT_LT(picture, IndexOf(form, screen.captions[i]));
        EXPECT_LT(IndexOf(form, screen.captions[i]), IndexOf(form, screen.lines[i]));
    }
    EXPECT_LT(IndexOf(form, screen.lines[1]), IndexOf(form, screen.lines[0])) << "line 1 in front";
}

// A window without a client area, a very small one and a grid of one
// picture neither crash nor hang.
TEST(ExerciseLayout, DegenerateWindowsAreLaidOutWithoutHarm) {
    const int sizes[][2] = {{0, 0}, {1, 1}, {10, 10}, {40, 30}, {3000, 20}, {20, 3000}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        LayoutWindow window(size[0], size[1]);
        LayoutInput input = Grid(1);
        input.captions = true;
        input.presentationText = true;
        input.taskKind = 3;
        input.text = "Długi tekst prezentacji, który na pewno się nie zmieści w tak małym oknie."_a;
        window.SetCaptions({"podpis"_a});
        window.Layout().Resize(input);
        window.Layout().FitMainLabel();
        window.Layout().SizeResultWord();
        EXPECT_GE(window.screen.lines[0]->Font()->Size(), 0);
        EXPECT_GE(window.screen.captions[0]->Font()->Size(), 0);
    }
}

} // namespace
