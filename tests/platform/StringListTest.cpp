#include "platform/core/StringList.h"
#include "platform/core/StringArena.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Bytes(const StringList& list) {
    std::vector<std::string> out;
    for (const AnsiString& item : list) {
        out.push_back(item.Bytes());
    }
    return out;
}

using Texts = std::vector<std::string>;

// Copies share one list until one of them changes; each change, whichever way
// it is made, leaves every other copy as it was.
TEST(StringList, EveryChangeToACopyLeavesTheOtherCopiesAsTheyWere) {
    struct Change {
        const char* name;
        void (*apply)(StringList&);
        Texts after;
    };
    const std::vector<Change> changes = {
        {"push_back", [](StringList& l) { l.push_back("d"); }, {"a", "b", "c", "d"}},
        {"Set", [](StringList& l) { l.Set(1, "x"); }, {"a", "x", "c"}},
        {"RemoveIf",
         [](StringList& l) { l.RemoveIf([](const AnsiString& s) { return s == "b"; }); },
         {"a", "c"}},
        {"RemoveIf all", [](StringList& l) { l.RemoveIf([](const AnsiString&) { return true; }); }, {}},
        {"RemoveIf none",
         [](StringList& l) { l.RemoveIf([](const AnsiString&) { return false; }); },
         {"a", "b", "c"}},
        {"clear", [](StringList& l) { l.clear(); }, {}},
        {"reserve", [](StringList& l) { l.reserve(10); }, {"a", "b", "c"}},
        {"assignment", [](StringList& l) { l = {"z"}; }, {"z"}},
    };
    for (const Change& change : changes) {
        const StringList original = {"a", "b", "c"};
        StringList copy = original;
        StringList third = copy;
        change.apply(copy);
        EXPECT_EQ(Bytes(copy), change.after) << change.name;
        EXPECT_EQ(Bytes(original), (Texts{"a", "b", "c"})) << change.name;
        EXPECT_EQ(Bytes(third), (Texts{"a", "b", "c"})) << change.name;
        EXPECT_EQ(copy.empty(), change.after.empty()) << change.name;
    }
}

TEST(StringList, ReadsLikeTheVectorItStandsFor) {
    StringList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_THROW((void)list.at(0), std::out_of_range);
    for (int i = 0; i < 40; ++i) {
        list.push_back(AnsiString(std::to_string(i)));
    }
    ASSERT_EQ(list.size(), 40U);
    EXPECT_EQ(list.front(), "0");
    EXPECT_EQ(list.back(), "39");
    EXPECT_EQ(list.at(17), "17");
    EXPECT_THROW((void)list.at(40), std::out_of_range);
    const std::vector<AnsiString> same(list.begin(), list.end());
    EXPECT_TRUE(list == StringList(same));
    EXPECT_FALSE(list == StringList({"0"}));
    // A removal tests each string once, in order, so a test may keep state.
    int seen = 0;
    list.RemoveIf([&seen](const AnsiString& s) { return s.View() != std::to_string(seen++); });
    EXPECT_EQ(seen, 40);
    EXPECT_EQ(list.size(), 40U);
}

// A list and its strings taken from an arena live on after it, and a copy of
// the list keeps them all: under the address sanitizer a chunk freed too early
// shows as a use after free.
TEST(StringList, ListsFromAnArenaOutliveItWithTheirStrings) {
    std::optional<StringArena> arena(std::in_place);
    StringList kept;
    for (int i = 0; i < 3000; ++i) {
        StringList list = {AnsiString("fot\\" + std::to_string(i) + ".jpg"), AnsiString(std::to_string(i))};
        if (i % 1000 == 999) {
            kept = list;
        }
    }
    StringList copy = kept;
    arena.reset();
    kept.Set(0, "changed");
    EXPECT_EQ(Bytes(copy), (Texts{"fot\\2999.jpg", "2999"}));
    EXPECT_EQ(Bytes(kept), (Texts{"changed", "2999"}));
}

} // namespace
