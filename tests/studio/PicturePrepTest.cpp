// Pictures prepared as the module shows them.
#include "studio/PicturePrep.h"
#include "studio/StudioError.h"

#include "PictureFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

using namespace studio;

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QImage Decoded(const std::string& jpeg) {
    return QImage::fromData(QByteArray::fromStdString(jpeg), "jpeg");
}

// A JPEG with an EXIF block whose orientation is `orientation` (6: the
// camera was turned, the picture is shown turned 90 degrees clockwise).
QByteArray WithOrientation(const QByteArray& jpeg, unsigned char orientation) {
    const char exif[] = {'\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,
                         // TIFF header, big endian, first directory at 8
                         'M', 'M', 0, 42, 0, 0, 0, 8,
                         // one entry: orientation (0x0112), SHORT, 1, value
                         0, 1, 1, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<char>(orientation), 0, 0,
                         // no next directory
                         0, 0, 0, 0};
    QByteArray out = jpeg.left(2);
    out.append(exif, sizeof exif);
    out.append(jpeg.mid(2));
    return out;
}

bool IsBaseline(const std::string& jpeg) {
    return jpeg.find("\xFF\xC0") != std::string::npos && jpeg.find("\xFF\xC2") == std::string::npos;
}

} // namespace

TEST(PicturePrepTest, AWidePhotoBecomesItsMiddleSquareAt480) {
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int x = 100; x < 200; ++x) {
        for (int y = 0; y < 100; ++y) {
            wide.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    const std::string jpeg = PreparePicture(Encoded(wide, "png"));
    EXPECT_TRUE(IsBaseline(jpeg));
    const QImage square = Decoded(jpeg);
    ASSERT_EQ(square.size(), QSize(480, 480));
    EXPECT_GT(qBlue(square.pixel(10, 240)), 200); // the red sides are cut off
    EXPECT_LT(qRed(square.pixel(470, 240)), 60);
}

TEST(PicturePrepTest, ExifOrientationTurnsThePictureUpright) {
    // Stored lying: red at the top, blue below. Orientation 6 shows it turned
    // clockwise, so red ends on the right.
    QImage lying(200, 100, QImage::Format_RGB32);
    lying.fill(Qt::blue);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 200; ++x) {
            lying.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    const QImage upright = Decoded(PreparePicture(WithOrientation(Encoded(lying, "jpeg"), 6)));
    EXPECT_GT(qRed(upright.pixel(470, 240)), 200);
    EXPECT_GT(qBlue(upright.pixel(10, 240)), 200);
}

TEST(PicturePrepTest, TransparencyShowsWhite) {
    QImage clear(50, 50, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage square = Decoded(PreparePicture(clear));
    EXPECT_GT(qGray(square.pixel(240, 240)), 240);
}

TEST(PicturePrepTest, AFiftyMegapixelPhotoIsScaledNotKeptWhole) {
    QImage huge(8660, 5774, QImage::Format_RGB32); // 50 megapixels
    huge.fill(Qt::darkGreen);
    const QImage square = Decoded(PreparePicture(Encoded(huge, "jpeg")));
    EXPECT_EQ(square.size(), QSize(480, 480));
}

TEST(PicturePrepTest, RefusesWhatIsNoPictureOrTooLarge) {
    const auto message = [](const QByteArray& bytes) {
        try {
            PreparePicture(bytes);
        } catch (const StudioError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(message("not a picture at all").find("nie jest obrazkiem"), std::string::npos);
    EXPECT_NE(message(QByteArray::fromStdString(kvrtest::TinyJpeg()).left(40)).find("obrazk"),
              std::string::npos);
    // A JPEG whose frame header says 30,000 x 30,000 pixels: refused before
    // any decoding.
    QByteArray huge = QByteArray::fromStdString(kvrtest::TinyJpeg());
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    ASSERT_GE(frame, 0);
    const char side[] = {0x75, 0x30, 0x75, 0x30};
    huge.replace(frame + 5, 4, side, 4);
    EXPECT_NE(message(huge).find("900 megapikseli"), std::string::npos) << message(huge);
}
