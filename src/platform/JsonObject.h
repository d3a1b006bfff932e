#pragma once

#include "AnsiString.h"

#include <string>
#include <string_view>

namespace kvr {

// Builds one JSON object in UTF-8, its members in the order they are added;
// cp1250 strings are converted, every string is escaped.
class JsonObject {
public:
    JsonObject& Add(std::string_view key, long long value);
    JsonObject& Add(std::string_view key, const AnsiString& value);
    JsonObject& AddBool(std::string_view key, bool value);
    // UTF-8 text as a string.
    JsonObject& AddText(std::string_view key, std::string_view utf8);
    // A value that is JSON already: an object, an array.
    JsonObject& AddRaw(std::string_view key, std::string_view json);
    // Members that are JSON already ("\"a\":1,\"b\":2"), put in as they are.
    JsonObject& AddMembers(std::string_view members);
    // The object, "{...}", without a line feed.
    std::string Text() const { return "{" + body_ + "}"; }

    // A JSON string literal of UTF-8 text, quotes included: quotes,
    // backslashes and control characters escaped.
    static std::string Quote(std::string_view utf8);

private:
    void Key(std::string_view key);

    std::string body_;
};

} // namespace kvr
