#include "LayoutWindow.h"

#include "exercise/PresentationLines.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

// Breaking the presentation text into lines, measured in the lines' font.

namespace {

using kvrtest::LayoutWindow;

constexpr int kFontSize = 20;
constexpr int kPen = 5;

// Four presentation lines in the design font at kFontSize, line 1 at the top.
class Lines : public testing::Test {
protected:
    Lines() : window(2000, 1000) {
        for (TLabel* line : window.screen.lines) {
            line->Font()->SetSize(kFontSize);
        }
        window.screen.lines[0]->SetTop(100);
        probe.Font()->Assign(*window.screen.lines[0]->Font());
    }

    int WidthOf(const AnsiString& text) {
        probe.SetCaption(text);
        return probe.Width();
    }

    // The narrowest window whose line width (0.9 x W in single precision)
    // holds `width` pixels.
    static int WindowFor(int width) {
        int w = static_cast<int>(std::ceil(width / 0.9));
        while (static_cast<int>(w * static_cast<double>(0.9f)) < width) {
            ++w;
        }
        return w;
    }

    bool Break(const AnsiString& text, int clientWidth, int setType = 3, int clientHeight = 1000) {
        const PresentationLines lines(std::span(window.screen.lines).first(4), clientWidth, clientHeight,
                                      kPen);
        return lines.Break(text, setType);
    }

    std::string Line(std::size_t i) const { return window.screen.lines[i]->Caption().ToUtf8(); }

    LayoutWindow window;
    TLabel probe{nullptr};
};

TEST_F(Lines, ATextWithinTheLineWidthStaysOnOneLine) {
    const AnsiString text = "Dziewczynka w czerwonej czapce karmi kaczki nad stawem."_a;
    const int width = WidthOf(text);
    ASSERT_TRUE(Break(text, WindowFor(width)));
    EXPECT_EQ(Line(0), text.ToUtf8());
    EXPECT_EQ(Line(1), "");

    ASSERT_TRUE(Break(text, WindowFor(width) - 2)) << "two pixels narrower";
    EXPECT_NE(Line(1), "");
    EXPECT_EQ(Line(0) + " " + Line(1), text.ToUtf8() + " ");
}

// The line is full just after the short word: a one-letter word moves to
// the next line with the word that did not fit; a longer one stays.
TEST_F(Lines, AOneLetterWordNeverEndsALine) {
    struct Case {
        const char* shortWord;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"w", "Dzieci bawią się razem", "w ogrodzie"},
        {"na", "Dzieci bawią się razem na", "ogrodzie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortWord);
        const std::string before = std::string("Dzieci bawią się razem ") + c.shortWord;
        const int full = WidthOf(AnsiString::FromUtf8(before + " "));
        const AnsiString text = AnsiString::FromUtf8(before + " ogrodzie babci Zosi i dziadka Józefa.");
        const int clientWidth = WindowFor(full);
        ASSERT_GT(WidthOf(AnsiString::FromUtf8(before + " ogrodzie ")), static_cast<int>(clientWidth * 0.9));
        ASSERT_TRUE(Break(text, clientWidth));
        EXPECT_EQ(Line(0), c.line1);
        EXPECT_TRUE(Line(1).starts_with(c.line2)) << Line(1);
    }
}

// The longer the text, the more lines, up to three; a longer one fails (the
// layout then shrinks the font).
TEST_F(Lines, AtMostThreeLinesFitOtherwiseTheBreakFails) {
    const AnsiString sentence = "Mały kot śpi na ciepłym parapecie okna. "_a;
    const int clientWidth = WindowFor(WidthOf(sentence) * 2);
    struct Case {
        int copies;
        bool broken;
        int lines;
    };
    const Case cases[] = {{1, true, 1}, {3, true, 2}, {8, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies of the sentence");
        AnsiString text;
        for (int i = 0; i < c.copies; ++i) {
            text += sentence;
        }
        ASSERT_EQ(Break(text.Trim(), clientWidth), c.broken);
        if (c.broken) {
            EXPECT_NE(Line(static_cast<std::size_t>(c.lines - 1)), "");
            EXPECT_EQ(Line(static_cast<std::size_t>(c.lines)), "");
        }
    }
}

// Lines need room between line 1's top and the control bar:
// H - (top + 5 pen + H / 8) holds two lines here, one on a lower screen.
TEST_F(Lines, TheRoomBelowLine1LimitsTheLines) {
    const AnsiString text = "Mały kot śpi na ciepłym parapecie okna, a duży pies leży na dywanie."_a;
    const int clientWidth = WindowFor(WidthOf(text) / 2 + 40);
    const int lineHeight = window.screen.lines[0]->Height();
    const auto linesOfRoom = [&](int h) { return (h - (100 + 5 * kPen + h / 8)) / lineHeight; };
    int twoLines = 200;
    while (linesOfRoom(twoLines) < 2) {
        ++twoLines;
    }
    EXPECT_TRUE(Break(text, clientWidth, 3, twoLines));
    EXPECT_NE(Line(1), "");
    EXPECT_FALSE(Break(text, clientWidth, 3, twoLines - 1));
}

// Definitions use the wider line (0.91 x W) as soon as they need two lines;
// other texts keep 0.9 x W.
TEST_F(Lines, DefinitionsTakeTheWiderLine) {
    const AnsiString start = "Zwierzę domowe, które mruczy, łapie myszy i lubi"_a;
    const AnsiString text = start + " mleko."_a;
    // A window whose narrow line just misses `start`, the wide one holds it.
    const int startWidth = WidthOf(start + " ");
    int clientWidth = startWidth;
    while (static_cast<int>(clientWidth * static_cast<double>(0.91f)) < startWidth) {
        ++clientWidth;
    }
    ASSERT_LT(static_cast<int>(clientWidth * static_cast<double>(0.9f)), startWidth);
    ASSERT_TRUE(Break(text, clientWidth, 2));
    EXPECT_EQ(Line(0), start.ToUtf8());
    ASSERT_TRUE(Break(text, clientWidth, 3));
    EXPECT_EQ(Line(0), "Zwierzę domowe, które mruczy, łapie myszy");
    EXPECT_EQ(Line(1), "i lubi mleko. ");
}

} // namespace
