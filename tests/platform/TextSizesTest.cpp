#include "platform/TextSizes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the measurements TextSizes asks for; a text's extent is its length.
struct Counted {
    kvr::ui::TextSizes sizes;
    int measured = 0;

    TSize Of(const TFont& font, const AnsiString& text) {
        return sizes.Of(font, text, [&] {
            ++measured;
            return TSize{text.Length(), font.Height()};
        });
    }
};

TEST(TextSizes, EachTextIsMeasuredOncePerFaceHeightAndStyle) {
    Counted counted;
    TFont font;
    font.SetName("Arial");
    font.SetHeight(20);
    EXPECT_EQ(counted.Of(font, "kot").cx, 3);
    EXPECT_EQ(counted.Of(font, "kot").cy, 20);
    EXPECT_EQ(counted.measured, 1);
    font.SetHeight(19);
    EXPECT_EQ(counted.Of(font, "kot").cy, 19);
    font.SetStyle(fsBold);
    counted.Of(font, "kot");
    font.SetName("MS Sans Serif");
    counted.Of(font, "kot");
    counted.Of(font, "kot ");
    EXPECT_EQ(counted.measured, 5);
}

TEST(TextSizes, TheKeptExtentsAreBounded) {
    Counted counted;
    const TFont font;
    counted.Of(font, "first");
    for (std::size_t i = 0; i < kvr::ui::TextSizes::kMostKept; ++i) {
        counted.Of(font, AnsiString(std::to_string(i)));
    }
    const int before = counted.measured;
    counted.Of(font, "first");
    EXPECT_EQ(counted.measured, before + 1) << "the first extent was dropped with the others";
}

} // namespace
