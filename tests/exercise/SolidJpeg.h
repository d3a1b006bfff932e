#pragma once

#include "platform/Graphics.h"

#include <string>

namespace kvrtest {

// A baseline JPEG of 8 x 8 pixels in one colour, encoded here so that the
// exercise tests can tell their pictures apart on a screenshot.
std::string SolidJpeg(TColor color);

} // namespace kvrtest
