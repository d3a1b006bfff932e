#include "platform/core/AnsiString.h"
#include "platform/core/Cp1250.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

TEST(Cp1250, EveryByteSurvivesARoundTripThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(kvr::cp1250::FromUtf8(kvr::cp1250::ToUtf8(all)), all);
}

TEST(Cp1250, PolishLettersMapToTheirCodePageBytes) {
    EXPECT_EQ(AnsiString::FromUtf8("ąćęłńóśźż").Bytes(), "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");
    EXPECT_EQ(AnsiString::FromUtf8("ĄĆĘŁŃÓŚŹŻ").Bytes(), "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(AnsiString::FromUtf8("…").Bytes(), "\x85");
    EXPECT_EQ(("Zażółć"_a).ToUtf8(), "Zażółć");
}

TEST(Cp1250, CharactersOutsideTheCodePageAreRefusedOrReplaced) {
    EXPECT_FALSE(kvr::cp1250::FromUtf8Exact("日本").has_value());
    EXPECT_FALSE(kvr::cp1250::FromUtf8Exact("\xC3").has_value()); // cut sequence
    EXPECT_EQ(kvr::cp1250::FromUtf8("a日b"), "a?b");
}

TEST(Cp1250, LowerCasingCoversAsciiAndAccentedCapitalsOnly) {
    EXPECT_EQ(AnsiString::FromUtf8("ŻÓŁW ĄĆĘŃŚŹ ŠŤŽĽ ÄÖÜ").LowerCase().ToUtf8(), "żółw ąćęńśź šťžľ äöü");
    // × and ß and the small letters stay; digits and punctuation stay.
    EXPECT_EQ(AnsiString::FromUtf8("×ß żółw 1-2\\").LowerCase().ToUtf8(), "×ß żółw 1-2\\");
}

TEST(AnsiString, NullIsTheEmptyString) {
    AnsiString empty;
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty, AnsiString(""));
    EXPECT_EQ(sizeof(AnsiString), sizeof(void*));
}

TEST(AnsiString, CopiesShareTheTextAndAppendingLeavesOtherCopiesAlone) {
    AnsiString a("abc");
    AnsiString b = a;
    b += "d";
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "abcd");
    AnsiString c = std::move(b);
    EXPECT_EQ(c, "abcd");
    a = a; // self-assignment keeps the text
    EXPECT_EQ(a, "abc");
}

// A string built by appending grows in place once it has room; a copy taken
// meanwhile keeps the text it had, and a string may append itself.
TEST(AnsiString, AppendingInPlaceNeverReachesACopy) {
    AnsiString grown("ab");
    grown += "cd"; // now with room to spare
    const AnsiString before = grown;
    grown += "ef";
    EXPECT_EQ(before, "abcd");
    EXPECT_EQ(grown, "abcdef");
    grown += grown.View();
    EXPECT_EQ(grown, "abcdefabcdef");
    std::string expected;
    AnsiString text;
    for (int line = 0; line < 2000; ++line) {
        const std::string part = std::to_string(line) + "\n";
        expected += part;
        text += std::string_view(part);
    }
    EXPECT_EQ(text.View(), expected);
    EXPECT_EQ(std::strlen(text.c_str()), expected.size()) << "still ends in a zero";
}

TEST(AnsiString, OneBasedSubStringAndPos) {
    const AnsiString s("kot#pies");
    EXPECT_EQ(s.SubString(1, 3), "kot");
    EXPECT_EQ(s.SubString(5, 100), "pies");
    EXPECT_EQ(s.SubString(0, 2), "ko");
    EXPECT_EQ(s.SubString(9, 1), "");
    EXPECT_EQ(s.Pos("#"), 4);
    EXPECT_EQ(s.Pos("x"), 0);
}

TEST(AnsiString, TrimAndByteOrder) {
    EXPECT_EQ(AnsiString(" \t 12 \r\n").Trim(), "12");
    EXPECT_LT(AnsiString("ab"), AnsiString("abc")); // a prefix first
    EXPECT_LT(AnsiString("z"), AnsiString("\xB9")); // bytes compare unsigned
    EXPECT_EQ(AnsiString("a") + "b" + AnsiString("c"), "abc");
}

TEST(AnsiString, JoinPutsTheSeparatorBetweenEveryTwoPartsEvenEmptyOnes) {
    using Parts = std::vector<std::string_view>;
    const std::vector<std::pair<Parts, std::string>> cases = {{{}, ""},
                                                              {{"kot"}, "kot"},
                                                              {{"To", "", "kot", ""}, "To__kot_"},
                                                              {{"", ""}, "_"},
                                                              {{"a", "b"}, "a_b"}};
    for (const auto& [parts, joined] : cases) {
        EXPECT_EQ(AnsiString::Join(parts, "_").Bytes(), joined);
    }
    EXPECT_EQ(AnsiString::Concat({"fot\\", "kot", ".jpg"}), "fot\\kot.jpg");
    EXPECT_TRUE(AnsiString::Concat({"", ""}).IsEmpty());
}
