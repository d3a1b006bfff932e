#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between code page 1250 (the module's single-byte text) and
// Unicode. They happen only at the edges: drawing, widgets, file names, and the
// tools' UTF-8 output.
namespace kvr::cp1250 {

// The Unicode code point of one cp1250 byte. The five bytes the code page
// leaves undefined map to the C1 control of the same value, so every byte
// survives a round trip.
char32_t ToUnicode(unsigned char byte);

// The cp1250 byte of a code point, or nothing when the code page lacks it.
std::optional<unsigned char> FromUnicode(char32_t codePoint);

// The code page's own lower-casing: A-Z and the accented capitals become their
// small letters; every other byte stays.
unsigned char ToLower(unsigned char byte);

std::string ToUtf8(std::string_view cp1250Bytes);

// Characters the code page cannot hold become '?'; malformed UTF-8 counts as
// one such character per bad byte.
std::string FromUtf8(std::string_view utf8);

// Nothing when any character cannot be held (or the UTF-8 is malformed).
std::optional<std::string> FromUtf8Exact(std::string_view utf8);

} // namespace kvr::cp1250
