#pragma once

#include "platform/AnsiString.h"

#include <string>
#include <string_view>
#include <vector>

// Builds one JSON object on one line, in UTF-8. Keys keep the order they are
// added in; cp1250 strings are converted and escaped.
class JsonLine {
public:
    JsonLine& Add(std::string_view key, long long value);
    JsonLine& Add(std::string_view key, const AnsiString& value);
    JsonLine& Add(std::string_view key, const std::vector<AnsiString>& values);
    // Real numbers in their shortest exact form; null when not finite.
    JsonLine& AddReal(std::string_view key, double value);
    JsonLine& AddReal(std::string_view key, float value);
    JsonLine& AddBool(std::string_view key, bool value);
    JsonLine& AddNull(std::string_view key);
    // UTF-8 text as a string.
    JsonLine& AddText(std::string_view key, std::string_view utf8);
    // A value that is JSON already: an object, an array.
    JsonLine& AddRaw(std::string_view key, std::string_view json);
    // The object, "{...}", without a line feed.
    std::string Text() const { return "{" + body_ + "}"; }

    // A JSON string literal of UTF-8 text, quotes included.
    static std::string Quote(std::string_view utf8);

private:
    void Key(std::string_view key);

    std::string body_;
};
