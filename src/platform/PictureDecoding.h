#pragma once

// Only .cpp files of src/platform include this header.

#include "QtBridge.h"

#include <QByteArray>
#include <QSize>

namespace kvr::ui {

// The scale, 1, 2, 4 or 8, at which a picture of `size` pixels still covers
// `shown` in both directions: the largest that divides both sides evenly, so
// the decoder's reduced picture is exactly that part of the whole. 1 when
// `shown` is empty or the picture is not larger.
int CoveringScale(QSize size, QSize shown);

// Decodes picture bytes of the format ("JPEG", "BMP"); with `shown` given, at
// the covering scale (Qt's JPEG decoder scales while it decodes). A picture
// decoded below its own size keeps the bytes. The image is null when the
// bytes do not decode.
ImageData Decode(const QByteArray& bytes, const char* format, QSize shown);

} // namespace kvr::ui
