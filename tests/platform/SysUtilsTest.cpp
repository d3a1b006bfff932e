#include "platform/core/SysUtils.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

TEST(StrToInt, ConvertsDecimalTextAndRaisesForAnythingElse) {
    struct Case {
        const char* text;
        bool valid;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12},
        {" 12", true, 12},
        {"-3", true, -3},
        {"+7", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"12 ", false, 0},
        {"1a", false, 0},
        {"1:5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.valid) {
            EXPECT_EQ(StrToInt(c.text), c.value);
        } else {
            EXPECT_THROW(StrToInt(c.text), EConvertError);
            EXPECT_EQ(StrToIntDef(c.text, -99), -99);
        }
    }
}

TEST(StrToInt, TheMessageNamesTheText) {
    try {
        StrToInt("1a");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1a' is not a valid integer value");
    }
}

TEST(StringReplace, FirstAllAndIgnoringCase) {
    EXPECT_EQ(StringReplace("a; b; c", "; ", ";", ReplaceFlags::None), "a;b; c");
    EXPECT_EQ(StringReplace("a; b; c", "; ", ";", ReplaceFlags::ReplaceAll), "a;b;c");
    EXPECT_EQ(StringReplace("TavelkorCkX=1 tavelkorE=2", "Tavelkor", "",
                            ReplaceFlags::ReplaceAll | ReplaceFlags::IgnoreCase),
              "CkX=1 E=2");
    EXPECT_EQ(StringReplace("ŁÓDŹ łódź"_a, "łódź"_a.View(), "x",
                            ReplaceFlags::ReplaceAll | ReplaceFlags::IgnoreCase),
              "x x");
}

TEST(Format, PrintfOverCodePageBytes) {
    EXPECT_EQ(Format("%c %d %s", 'P', 3, "żółw"_a.c_str()), "P 3 żółw"_a);
    EXPECT_EQ(IntToStr(-42), "-42");
}
