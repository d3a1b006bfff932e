#include "studio/PicturePrep.h"

#include "studio/StudioError.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace studio {
namespace {

constexpr int kJpegQuality = 88;

// The size to decode at: the short side at least twice the square's, so the
// last smooth scaling has pixels to work with.
QSize DecodeSize(QSize size) {
    const int shortSide = std::min(size.width(), size.height());
    const int wanted = 2 * kPictureSide;
    if (shortSide <= wanted) {
        return size;
    }
    return size.scaled(size.width() * wanted / shortSide + 1, size.height() * wanted / shortSide + 1,
                       Qt::KeepAspectRatio);
}

std::string Jpeg(const QImage& square) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(square)) {
        throw StudioError("nie można zapisać obrazka jako JPEG");
    }
    return bytes.toStdString();
}

} // namespace

std::string PreparePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const long long pixels = static_cast<long long>(size.width()) * size.height();
    if (size.isValid() && pixels > kMaxPicturePixels) {
        throw StudioError("zdjęcie ma " + std::to_string(pixels / 1'000'000) +
                          " megapikseli, a program przyjmuje najwyżej " +
                          std::to_string(kMaxPicturePixels / 1'000'000) + ": proszę je najpierw zmniejszyć");
    }
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) {
        throw StudioError("plik nie jest obrazkiem, który program umie odczytać");
    }
    reader.setScaledSize(DecodeSize(size));
    const QImage image = reader.read();
    if (image.isNull()) {
        throw StudioError("obrazka nie można odczytać (" + reader.errorString().toStdString() + ")");
    }
    return PreparePicture(image);
}

std::string PreparePicture(const QImage& image) {
    if (image.isNull()) {
        throw StudioError("brak obrazka");
    }
    const int side = std::min(image.width(), image.height());
    const QImage middle =
        image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side)
            .scaled(kPictureSide, kPictureSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A JPEG has no transparency: what was transparent shows white.
    QImage square(kPictureSide, kPictureSide, QImage::Format_RGB32);
    square.fill(Qt::white);
    QPainter(&square).drawImage(0, 0, middle);
    return Jpeg(square);
}

} // namespace studio
