#pragma once

#include "platform/core/MemoryStream.h"

#include <string>
#include <vector>

// Picture bytes for tests, made without any image library.
namespace kvrtest {

// A 16 x 8 JPEG: the left half red, the right half blue.
std::string TinyJpeg();

// A 24-bit bottom-up BMP of the given size; pixels are 0x00RRGGBB, row by
// row from the top.
std::string Bmp24(int width, int height, const std::vector<unsigned>& pixels);

TMemoryStream StreamOf(const std::string& bytes);

} // namespace kvrtest
