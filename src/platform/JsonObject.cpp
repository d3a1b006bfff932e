#include "JsonObject.h"

#include <cstdio>

namespace kvr {

std::string JsonObject::Quote(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8] = {};
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void JsonObject::Key(std::string_view key) {
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += Quote(key);
    body_ += ':';
}

JsonObject& JsonObject::Add(std::string_view key, long long value) {
    return AddRaw(key, std::to_string(value));
}

JsonObject& JsonObject::Add(std::string_view key, const AnsiString& value) {
    return AddText(key, value.ToUtf8());
}

JsonObject& JsonObject::AddBool(std::string_view key, bool value) {
    return AddRaw(key, value ? "true" : "false");
}

JsonObject& JsonObject::AddText(std::string_view key, std::string_view utf8) {
    return AddRaw(key, Quote(utf8));
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json) {
    Key(key);
    body_ += json;
    return *this;
}

JsonObject& JsonObject::AddMembers(std::string_view members) {
    if (!members.empty()) {
        body_ += body_.empty() ? "" : ",";
        body_ += members;
    }
    return *this;
}

} // namespace kvr
