#include "JsonLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string JsonLine::Quote(std::string_view utf8) {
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

void JsonLine::Key(std::string_view key) {
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += Quote(key);
    body_ += ':';
}

JsonLine& JsonLine::Add(std::string_view key, long long value) {
    Key(key);
    body_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, const AnsiString& value) {
    Key(key);
    body_ += Quote(value.ToUtf8());
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, const std::vector<AnsiString>& values) {
    Key(key);
    body_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        body_ += i == 0 ? "" : ",";
        body_ += Quote(values[i].ToUtf8());
    }
    body_ += ']';
    return *this;
}

namespace {

template <typename Real> std::string RealText(Real value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32] = {};
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

} // namespace

JsonLine& JsonLine::AddReal(std::string_view key, double value) {
    return AddRaw(key, RealText(value));
}

JsonLine& JsonLine::AddReal(std::string_view key, float value) {
    return AddRaw(key, RealText(value));
}

JsonLine& JsonLine::AddBool(std::string_view key, bool value) {
    return AddRaw(key, value ? "true" : "false");
}

JsonLine& JsonLine::AddNull(std::string_view key) {
    return AddRaw(key, "null");
}

JsonLine& JsonLine::AddText(std::string_view key, std::string_view utf8) {
    return AddRaw(key, Quote(utf8));
}

JsonLine& JsonLine::AddRaw(std::string_view key, std::string_view json) {
    Key(key);
    body_ += json;
    return *this;
}
