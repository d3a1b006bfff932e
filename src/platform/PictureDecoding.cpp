#include "PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>

namespace kvr::ui {

int CoveringScale(QSize size, QSize shown) {
    if (shown.isEmpty()) {
        return 1;
    }
    for (const int scale : {8, 4, 2}) {
        if (size.width() % scale == 0 && size.height() % scale == 0 &&
            size.width() / scale >= shown.width() && size.height() / scale >= shown.height()) {
            return scale;
        }
    }
    return 1;
}

ImageData Decode(const QByteArray& bytes, const char* format, QSize shown) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only the decoder the format names: with detection on, Qt first asks
    // every image plugin installed whether it reads the format, loading each
    // one (and the TIFF, WebP and MNG libraries behind them) into the process.
    // Bytes of another format decode no better with it.
    reader.setAutoDetectImageFormat(false);
    const QSize size = shown.isEmpty() ? QSize() : reader.size();
    const int scale = CoveringScale(size, shown);
    if (scale > 1) {
        reader.setScaledSize(size / scale);
    }
    ImageData data;
    data.format = format;
    data.image = reader.read();
    if (data.image.isNull()) {
        return data;
    }
    data.size = scale > 1 ? size : data.image.size();
    if (scale > 1) {
        data.bytes = bytes;
    }
    return data;
}

} // namespace kvr::ui
