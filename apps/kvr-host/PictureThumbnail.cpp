/*
 * Decodes an encoded picture, shrinks it when it is too large and encodes it again as JPEG in
 * memory.
 */
#include "PictureThumbnail.h"

#include <QBuffer>
#include <QImage>

std::string MakeThumbnail(const std::string& jpeg) {
    constexpr int kQuality = 85;
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()), static_cast<int>(jpeg.size()))) {
        return {};
    }
    // A smaller picture is never enlarged; 960 by 480 becomes 96 by 48.
    if (picture.width() > kThumbnailPixels || picture.height() > kThumbnailPixels) {
        picture =
            picture.scaled(kThumbnailPixels, kThumbnailPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", kQuality);
    return bytes.toStdString();
}
