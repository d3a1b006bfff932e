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
    // The object, "{...}", without a line feed.
    std::string Text() const { return "{" + body_ + "}"; }

    // A JSON string literal of UTF-8 text, quotes included.
    static std::string Quote(std::string_view utf8);

private:
    void Key(std::string_view key);

    std::string body_;
};
