#include "platform/core/StringArena.h"
#include "platform/core/AnsiString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string Text(std::size_t length, std::size_t seed) {
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>('a' + (seed + i) % 26);
    }
    return text;
}

// Under the address sanitizer a chunk freed while one of its strings lives
// shows as a use after free, and one never freed as a leak at exit.
TEST(StringArena, StringsOutliveTheArenaWhateverTheirSizeAndOrderOfRelease) {
    // short texts, one near the largest shared block, larger ones from the heap,
    // and enough of them to fill several chunks
    const std::vector<std::size_t> lengths = {1, 15, 16, 300, 1000, 1024, 1100, 70'000};
    std::vector<AnsiString> kept;
    std::vector<std::string> expected;
    {
        const StringArena arena;
        for (std::size_t round = 0; round < 60; ++round) {
            for (const std::size_t length : lengths) {
                expected.push_back(Text(length, round));
                kept.emplace_back(expected.back());
                AnsiString dropped(Text(length, round + 1)); // space left unused, never reused
            }
        }
        kept.push_back(AnsiString::Concat({"fot\\", kept[0].View(), ".jpg"}));
        expected.push_back("fot\\" + expected[0] + ".jpg");
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i].Bytes(), expected[i]) << "string " << i;
    }
    // every second one goes first, the rest are copied and grown on the heap
    for (std::size_t i = 0; i < kept.size(); i += 2) {
        kept[i] = AnsiString();
    }
    for (std::size_t i = 1; i < kept.size(); i += 2) {
        AnsiString copy = kept[i];
        kept[i] += "!";
        EXPECT_EQ(copy.Bytes(), expected[i]);
        EXPECT_EQ(kept[i].Bytes(), expected[i] + "!");
    }
}

TEST(StringArena, AnInnerArenaHandsBackToTheOuterOne) {
    std::optional<StringArena> outer(std::in_place);
    AnsiString fromOuter("outer");
    AnsiString fromInner;
    {
        const StringArena inner;
        fromInner = AnsiString("inner");
    }
    AnsiString afterInner("after");
    outer.reset();
    AnsiString afterBoth("heap");
    EXPECT_EQ(fromOuter, "outer");
    EXPECT_EQ(fromInner, "inner");
    EXPECT_EQ(afterInner, "after");
    EXPECT_EQ(afterBoth, "heap");
}

#if defined(__SANITIZE_ADDRESS__)
// The fuzzers run the loader under the sanitizer; strings in a chunk must stay
// as closely watched as heap blocks.
TEST(StringArenaDeathTest, UnderTheAddressSanitizerReadsPastAStringOrAfterItIsDroppedAreCaught) {
    const StringArena arena;
    const AnsiString kept("kot");
    AnsiString dropped("pies");
    const char* const gone = dropped.c_str();
    dropped = AnsiString();
    EXPECT_DEATH(
        {
            const volatile char past = kept.c_str()[kept.Length() + 1];
            static_cast<void>(past);
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            const volatile char after = gone[0];
            static_cast<void>(after);
        },
        "use-after-poison");
}
#endif

} // namespace
