#pragma once

#include "AnsiString.h"

#include <cstdint>

// Decimal text to a 32-bit integer: optional leading blanks, an optional sign,
// digits and nothing after them. Anything else, or a value outside the 32-bit
// range, raises EConvertError ("'x' is not a valid integer value").
int StrToInt(const AnsiString& text);
// Like StrToInt, but gives `fallback` instead of raising.
int StrToIntDef(const AnsiString& text, int fallback);

AnsiString IntToStr(std::int64_t value);

enum class ReplaceFlags : unsigned { None = 0, ReplaceAll = 1, IgnoreCase = 2 };
constexpr ReplaceFlags operator|(ReplaceFlags a, ReplaceFlags b) {
    return static_cast<ReplaceFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(ReplaceFlags set, ReplaceFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Replaces the first (or, with ReplaceAll, every) occurrence of `from`;
// IgnoreCase compares with the cp1250 lower-casing.
AnsiString StringReplace(const AnsiString& text, std::string_view from, std::string_view to,
                         ReplaceFlags flags);

// printf-style formatting of cp1250 bytes (%s takes c_str()).
AnsiString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
