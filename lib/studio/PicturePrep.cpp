#include "studio/PicturePrep.h"

#include "studio/HeifPicture.h"
#include "studio/StudioError.h"
#include "studio/WholePicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace studio {
namespace {

constexpr int kJpegQuality = 88;
// JPEG decoders scale by these steps as they decode.
constexpr int kLargestDecodeStep = 8;

// The size to decode at: the picture halved as often as its short side
// stays at least the square's (a JPEG is decoded at that size directly).
QSize DecodeSize(QSize size) {
    int step = 1;
    while (step < kLargestDecodeStep && std::min(size.width(), size.height()) / (2 * step) >= kPictureSide) {
        step *= 2;
    }
    return size / step;
}

void CheckPixels(QSize size) {
    const long long pixels = static_cast<long long>(size.width()) * size.height();
    if (pixels > kMaxPicturePixels) {
        throw StudioError("zdjęcie ma " + std::to_string(size.width()) + " × " +
                          std::to_string(size.height()) + " pikseli, a program przyjmuje najwyżej " +
                          std::to_string(kMaxPicturePixels / 1'000'000) +
                          " milionów pikseli: proszę je najpierw zmniejszyć");
    }
}

std::string Warning(QSize size) {
    if (std::min(size.width(), size.height()) >= kSmallestSharpSide) {
        return {};
    }
    return "obrazek ma tylko " + std::to_string(size.width()) + " × " + std::to_string(size.height()) +
           " pikseli (mniej niż " + std::to_string(kSmallestSharpSide) + " × " +
           std::to_string(kSmallestSharpSide) + "): na planszy będzie nieostry";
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

std::string Square(const QImage& image) {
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

PreparedPicture FromHeif(const QByteArray& bytes) {
    const HeifPicture heif(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    CheckPixels(heif.Size());
    return {Square(heif.Decode()), Warning(heif.Size())};
}

} // namespace

PreparedPicture PreparePicture(const QByteArray& bytes) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (HeifPicture::Is(view)) {
        return FromHeif(bytes);
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        CheckPixels(size);
    }
    if (!IsWholePicture(view)) {
        throw StudioError(
            "obrazek jest niepełny (plik urwany przed końcem): proszę go skopiować jeszcze raz");
    }
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) {
        throw StudioError("plik nie jest obrazkiem, który program umie odczytać");
    }
    reader.setScaledSize(DecodeSize(size));
    const QImage image = reader.read();
    if (image.isNull()) {
        throw StudioError("obrazek jest niepełny albo uszkodzony: nie można go odczytać w całości (" +
                          reader.errorString().toStdString() + ")");
    }
    return {Square(image), Warning(size)};
}

PreparedPicture PictureFromFile(const std::filesystem::path& file) {
    const std::string name = "„" + file.filename().string() + "”: ";
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) {
        throw StudioError(name + "nie można odczytać pliku");
    }
    try {
        PreparedPicture picture = PreparePicture(in.readAll());
        if (!picture.warning.empty()) {
            picture.warning = name + picture.warning;
        }
        return picture;
    } catch (const StudioError& error) {
        throw StudioError(name + error.what());
    }
}

PreparedPicture PreparePicture(const QImage& image) {
    if (image.isNull()) {
        throw StudioError("brak obrazka");
    }
    return {Square(image), Warning(image.size())};
}

const std::vector<std::string>& PictureExtensions() {
    static const std::vector<std::string> extensions = {".jpg",  ".jpeg", ".png",  ".bmp",  ".gif",
                                                        ".webp", ".tif",  ".tiff", ".heic", ".heif"};
    return extensions;
}

} // namespace studio
