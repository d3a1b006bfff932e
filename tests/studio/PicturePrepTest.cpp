// Pictures prepared as the module shows them.
#include "studio/PicturePrep.h"
#include "studio/StudioError.h"

#include "PictureFixtures.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace studio;

namespace {

QByteArray Encoded(const QImage& image, const char* format, int quality = -1, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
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

// 320 x 240, the left half red and the right half blue, in a format Qt writes.
QByteArray RedBlue(const char* format, int quality = -1) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 240; ++y) {
        for (int x = 160; x < 320; ++x) {
            image.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    return Encoded(image, format, quality);
}

// A photo-like picture (gradients and noise): its data is most of its file.
QByteArray Photo(const char* format, bool progressive = false) {
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 255 / 320, y * 255 / 240, ((x * 7919) ^ (y * 104729)) & 0xFF));
        }
    }
    return Encoded(image, format, -1, progressive);
}

QByteArray Fixture(const char* name) {
    return QByteArray::fromStdString(kvrtest::ReadBytes(std::filesystem::path(KVR_STUDIO_FIXTURES) / name));
}

// A sample of the format of each extension the picture folder is searched
// for; none for an extension that has no reader here.
QByteArray SampleOf(const std::string& extension) {
    const std::map<std::string, std::function<QByteArray()>> samples = {
        {".jpg", [] { return RedBlue("jpeg"); }},        {".jpeg", [] { return RedBlue("jpeg"); }},
        {".png", [] { return RedBlue("png"); }},         {".bmp", [] { return RedBlue("bmp"); }},
        {".gif", [] { return Fixture("photo.gif"); }},   {".webp", [] { return RedBlue("webp", 90); }},
        {".tif", [] { return RedBlue("tiff"); }},        {".tiff", [] { return RedBlue("tiff"); }},
        {".heic", [] { return Fixture("photo.heic"); }}, {".heif", [] { return Fixture("photo.heic"); }},
    };
    const auto at = samples.find(extension);
    return at == samples.end() ? QByteArray() : at->second();
}

// What PictureFromFile says of a file of these bytes under this name.
std::string FileMessage(const std::string& name, const QByteArray& bytes, PreparedPicture* taken = nullptr) {
    const kvrtest::TempDir dir;
    kvrtest::WriteBytes(dir / name, bytes.toStdString());
    try {
        PreparedPicture picture = PictureFromFile(dir / name);
        if (taken != nullptr) {
            *taken = picture;
        }
        return picture.warning.empty() ? "accepted" : picture.warning;
    } catch (const StudioError& error) {
        return error.what();
    }
}

void PutBe16(QByteArray& out, int value) {
    out.append(static_cast<char>(value >> 8 & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

// A grey baseline JPEG of any size whose every block is the same: a code of
// one bit for "no change" and one for "end of block", so 200 megapixels take
// 781 kB and decode in a blink.
QByteArray GreyJpeg(int width, int height) {
    QByteArray out("\xFF\xD8\xFF\xDB", 4);
    PutBe16(out, 67);
    out.append('\0');
    out.append(QByteArray(64, 1));
    out.append("\xFF\xC0", 2);
    PutBe16(out, 11);
    out.append(8);
    PutBe16(out, height);
    PutBe16(out, width);
    out.append(QByteArray("\x01\x01\x11\x00", 4));
    for (const char table : {'\x00', '\x10'}) { // DC, then AC: one code, the symbol 0
        out.append("\xFF\xC4", 2);
        PutBe16(out, 20);
        out.append(table);
        out.append(1);
        out.append(QByteArray(15, 0));
        out.append('\0');
    }
    out.append("\xFF\xDA", 2);
    PutBe16(out, 8);
    out.append(QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
    const long long bits = 2LL * ((width + 7) / 8) * ((height + 7) / 8);
    out.append(QByteArray(static_cast<qsizetype>(bits / 8), 0));
    if (bits % 8 != 0) {
        out.append(static_cast<char>(0xFF >> (bits % 8))); // padded with ones
        out.append('\0');                                  // stuffed after 0xFF? never: the first bit is 0
    }
    out.append("\xFF\xD9", 2);
    return out;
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
    const std::string jpeg = PreparePicture(Encoded(wide, "png")).jpeg;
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
    const QImage upright = Decoded(PreparePicture(WithOrientation(Encoded(lying, "jpeg"), 6)).jpeg);
    EXPECT_GT(qRed(upright.pixel(470, 240)), 200);
    EXPECT_GT(qBlue(upright.pixel(10, 240)), 200);
}

TEST(PicturePrepTest, TransparencyShowsWhite) {
    QImage clear(50, 50, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage square = Decoded(PreparePicture(clear).jpeg);
    EXPECT_GT(qGray(square.pixel(240, 240)), 240);
}

TEST(PicturePrepTest, AFiftyMegapixelPhotoIsScaledNotKeptWhole) {
    QImage huge(8660, 5774, QImage::Format_RGB32); // 50 megapixels
    huge.fill(Qt::darkGreen);
    const QImage square = Decoded(PreparePicture(Encoded(huge, "jpeg")).jpeg);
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
    EXPECT_NE(message(QByteArray::fromStdString(kvrtest::TinyJpeg()).left(40)).find("niepełny"),
              std::string::npos);
    // A JPEG whose frame header says 30,000 x 30,000 pixels: refused before
    // any decoding.
    QByteArray huge = QByteArray::fromStdString(kvrtest::TinyJpeg());
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    ASSERT_GE(frame, 0);
    const char side[] = {0x75, 0x30, 0x75, 0x30};
    huge.replace(frame + 5, 4, side, 4);
    EXPECT_NE(message(huge).find("30000 × 30000 pikseli"), std::string::npos) << message(huge);
}

// Every format the import's folder scan lists, under its own name, is read
// the right way round.
TEST(PicturePrepTest, EveryListedFormatIsRead) {
    for (const std::string& extension : PictureExtensions()) {
        SCOPED_TRACE(extension);
        const QByteArray bytes = SampleOf(extension);
        ASSERT_FALSE(bytes.isEmpty()) << "listed, but no sample of it is read here";
        PreparedPicture picture;
        EXPECT_EQ(FileMessage("kot" + extension, bytes, &picture), "accepted");
        const QImage square = Decoded(picture.jpeg);
        ASSERT_EQ(square.size(), QSize(480, 480));
        EXPECT_GT(qRed(square.pixel(20, 240)), 200);
        EXPECT_GT(qBlue(square.pixel(460, 240)), 200);
    }
}

// The window and the import read a file the same way: by what it holds.
TEST(PicturePrepTest, TheContentDecidesTheFormatNotTheName) {
    EXPECT_EQ(FileMessage("kot.heic", RedBlue("jpeg")), "accepted");
    EXPECT_EQ(FileMessage("kot.jpg", Fixture("photo.heic")), "accepted");
    EXPECT_EQ(FileMessage("kot.gif", RedBlue("png")), "accepted");
}

namespace {

struct WholeCase {
    const char* name;
    QByteArray (*bytes)();
    bool whole;
};

void PrintTo(const WholeCase& row, std::ostream* out) {
    *out << row.name;
}

QByteArray CutAtTwoThirds(const QByteArray& bytes) {
    return bytes.left(bytes.size() * 2 / 3);
}

// A phone's JPEG: its thumbnail, a whole JPEG of its own, inside the EXIF
// segment.
QByteArray WithThumbnail(const QByteArray& jpeg) {
    const QByteArray thumbnail = QByteArray::fromStdString(kvrtest::TinyJpeg());
    QByteArray segment("\xFF\xE1", 2);
    PutBe16(segment, static_cast<int>(thumbnail.size()) + 8);
    segment.append("Exif\0\0", 6);
    segment.append(thumbnail);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

class WholePictureTest : public ::testing::TestWithParam<WholeCase> {};

} // namespace

// A file cut short on its way from the phone is refused, naming the file,
// whichever decoder would have filled in what it lacks; a whole file with
// more after its end is taken.
TEST_P(WholePictureTest, IsTakenOnlyWhole) {
    const std::string message = FileMessage("wnuczek.jpg", GetParam().bytes());
    if (GetParam().whole) {
        EXPECT_EQ(message, "accepted");
    } else {
        EXPECT_NE(message.find("„wnuczek.jpg”: "), std::string::npos) << message;
        EXPECT_NE(message.find("niepełn"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, WholePictureTest,
    ::testing::Values(
        WholeCase{"BaselineJpegCut", [] { return CutAtTwoThirds(Photo("jpeg")); }, false},
        WholeCase{"ProgressiveJpegCut", [] { return CutAtTwoThirds(Photo("jpeg", true)); }, false},
        WholeCase{"JpegWithThumbnail", [] { return WithThumbnail(Photo("jpeg")); }, true},
        WholeCase{"JpegWithThumbnailCut", [] { return CutAtTwoThirds(WithThumbnail(Photo("jpeg"))); }, false},
        WholeCase{"JpegWithASecondPictureAfterItsEnd", [] { return Photo("jpeg") + RedBlue("jpeg"); }, true},
        WholeCase{"JpegCutInItsHeader", [] { return Photo("jpeg").left(300); }, false},
        WholeCase{"PngCut", [] { return CutAtTwoThirds(Photo("png")); }, false},
        WholeCase{"GifCut", [] { return CutAtTwoThirds(Fixture("photo.gif")); }, false},
        WholeCase{"BmpCut", [] { return CutAtTwoThirds(Photo("bmp")); }, false},
        WholeCase{"WebpCut", [] { return CutAtTwoThirds(Photo("webp")); }, false},
        WholeCase{"TiffCut", [] { return CutAtTwoThirds(Photo("tiff")); }, false},
        WholeCase{"HeicCut", [] { return CutAtTwoThirds(Fixture("photo.heic")); }, false}),
    [](const ::testing::TestParamInfo<WholeCase>& row) { return std::string(row.param.name); });

// Just inside and just outside each size limit: the short side that still
// looks sharp, and the largest photo taken.
TEST(PicturePrepTest, WarnsUnder120PixelsOnTheShortSide) {
    const auto warning = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::green);
        return FileMessage("mały.png", Encoded(image, "png"));
    };
    EXPECT_EQ(warning(120, 120), "accepted");
    EXPECT_EQ(warning(119, 480), "„mały.png”: obrazek ma tylko 119 × 480 pikseli (mniej niż 120 × 120): na "
                                 "planszy będzie nieostry");
    EXPECT_NE(warning(480, 119).find("480 × 119"), std::string::npos);
}

TEST(PicturePrepTest, TakesTwoHundredMegapixelsAndNotOneRowMore) {
    const QImage square = Decoded(PreparePicture(GreyJpeg(20000, 10000)).jpeg);
    ASSERT_EQ(square.size(), QSize(480, 480));
    EXPECT_NEAR(qGray(square.pixel(240, 240)), 128, 4);
    EXPECT_NE(FileMessage("duże.jpg", GreyJpeg(20000, 10001)).find("20000 × 10001 pikseli"),
              std::string::npos);
}
