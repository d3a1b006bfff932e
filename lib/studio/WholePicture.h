#pragma once

#include <string_view>

namespace studio {

// Whether a picture file ends where its own structure says it does: a JPEG
// through its scans to its end marker, a GIF to its trailer, a PNG to its end
// chunk, a BMP, TIFF or WebP as long as its header says. Qt's decoders of
// JPEG, GIF and BMP fill what a cut file lacks (grey, or nothing) and report
// success, so a photo cut off on its way from a phone would pass as a picture
// two-thirds grey; the others fail with a reason nobody understands. True for
// every other format: its decoder decides.
bool IsWholePicture(std::string_view bytes);

} // namespace studio
