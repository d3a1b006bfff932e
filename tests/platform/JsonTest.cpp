#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

TEST(Json, RealsPrintInTheirShortestForm) {
    const struct {
        Json value;
        const char* text;
    } cases[] = {
        {JsonReal(0.1F), "0.1"}, // not the double nearest to the float
        {JsonReal(1.7F), "1.7"},
        {JsonReal(-2.25F), "-2.25"},
        {JsonReal(100.0F), "100"}, // a whole score without ".0"
        {JsonReal(0.0), "0"},
        {JsonReal(46387.5), "46387.5"},
        {JsonReal(1.0 / 48.0), "0.020833333333333332"},
        {JsonReal(std::numeric_limits<float>::quiet_NaN()), "null"},
        {JsonReal(std::numeric_limits<double>::infinity()), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonText(c.value), c.text);
    }
}

TEST(Json, Cp1250TextBecomesEscapedUtf8) {
    const Json object = {{"word", "Mądra \"żaba\" \\ wav\\a"_a},
                         {"control", AnsiString("a\x01"
                                                "b\n\t\x1f")},
                         {"words", std::vector<AnsiString>{"stół"_a, AnsiString()}}};
    EXPECT_EQ(JsonText(object), "{\"word\":\"Mądra \\\"żaba\\\" \\\\ wav\\\\a\","
                                "\"control\":\"a\\u0001b\\n\\t\\u001f\","
                                "\"words\":[\"stół\",\"\"]}");
}

TEST(Json, MembersKeepTheOrderTheyWereAddedIn) {
    Json object = {{"event", "results"}, {"b", 1}, {"a", 2}};
    object["modalResult"] = 1;
    EXPECT_EQ(JsonText(object), R"({"event":"results","b":1,"a":2,"modalResult":1})");
}

TEST(Json, TextThatIsNoUtf8IsReplacedNotThrown) {
    EXPECT_EQ(JsonText(Json(std::string("a\xC3"))), "\"a\xEF\xBF\xBD\"");
}
