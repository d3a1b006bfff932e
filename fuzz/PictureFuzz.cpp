// A picture file as a phone or a folder hands it to the content editor, through
// its preparation: refused with the editor's message, or made into the
// module's picture, a 480 x 480 baseline JPEG.
#include "FuzzTarget.h"

#include "studio/PicturePrep.h"
#include "studio/StudioError.h"

#include <QByteArray>
#include <QImage>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string jpeg;
    try {
        jpeg = studio::PreparePicture(
                   QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))
                   .jpeg;
    } catch (const studio::StudioError&) {
        return 0;
    }
    const QImage picture = QImage::fromData(QByteArray::fromStdString(jpeg), "jpeg");
    const bool baseline =
        jpeg.find("\xFF\xC0") != std::string::npos && jpeg.find("\xFF\xC2") == std::string::npos;
    if (picture.width() != studio::kPictureSide || picture.height() != studio::kPictureSide || !baseline) {
        std::abort();
    }
    return 0;
}
