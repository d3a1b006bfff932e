#include "SysUtils.h"

#include "Exception.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace {

std::optional<int> ParseInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (s[i] - '0');
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

int StrToInt(const AnsiString& text) {
    const auto value = ParseInt(text.View());
    if (!value) {
        throw EConvertError("'" + text + "'" + AnsiString(" is not a valid integer value"));
    }
    return *value;
}

int StrToIntDef(const AnsiString& text, int fallback) {
    return ParseInt(text.View()).value_or(fallback);
}

AnsiString IntToStr(std::int64_t value) {
    return AnsiString(std::to_string(value));
}

AnsiString StringReplace(const AnsiString& text, std::string_view from, std::string_view to,
                         ReplaceFlags flags) {
    if (from.empty()) {
        return text;
    }
    const bool ignoreCase = HasFlag(flags, ReplaceFlags::IgnoreCase);
    const AnsiString haystack = ignoreCase ? text.LowerCase() : text;
    const AnsiString needle = ignoreCase ? AnsiString(from).LowerCase() : AnsiString(from);
    const std::string_view source = text.View();
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = haystack.View().find(needle.View(), pos);
        if (hit == std::string_view::npos) {
            break;
        }
        out.append(source.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
        if (!HasFlag(flags, ReplaceFlags::ReplaceAll)) {
            break;
        }
    }
    out.append(source.substr(pos));
    return AnsiString(std::string_view(out));
}

AnsiString Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length <= 0) {
        va_end(again);
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    return AnsiString(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}
