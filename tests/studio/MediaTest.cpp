// Pictures and recordings prepared as the module shows and plays them.
#include "studio/PicturePrep.h"
#include "studio/RecordingPrep.h"
#include "studio/Speech.h"
#include "studio/StudioError.h"

#include "PictureFixtures.h"
#include "WavFixture.h"
#include "platform/WavImage.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cmath>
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

kvr::WavImage Parsed(const std::string& wav) {
    const auto parsed = kvr::WavImage::Parse(wav.data(), wav.size());
    EXPECT_TRUE(parsed);
    return parsed.value_or(kvr::WavImage{});
}

// A 440 Hz tone between two stretches of silence, 16-bit mono.
std::vector<short> ToneInSilence(int rateHz, double amplitude, double silenceS, double toneS) {
    std::vector<short> samples(static_cast<std::size_t>(rateHz * silenceS), 0);
    for (int i = 0; i < static_cast<int>(rateHz * toneS); ++i) {
        samples.push_back(
            static_cast<short>(amplitude * 32767.0 * std::sin(2.0 * M_PI * 440.0 * i / rateHz)));
    }
    samples.resize(samples.size() + static_cast<std::size_t>(rateHz * silenceS), 0);
    return samples;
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

TEST(RecordingPrepTest, AnyWavBecomesTrimmedNormalisedModuleFormat) {
    const std::vector<short> tone = ToneInSilence(8000, 0.1, 0.5, 0.4);
    const kvr::WavImage wav = Parsed(PrepareRecording(WavOfSamples(tone, 8000)));
    EXPECT_EQ(wav.frequency, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.format, 0x8010);                                 // AUDIO_S16LSB
    EXPECT_NEAR(static_cast<double>(wav.durationMs), 400.0, 40.0); // the silence is cut
    const auto* samples = reinterpret_cast<const short*>(wav.samples.data());
    short peak = 0;
    for (std::size_t i = 0; i < wav.samples.size() / 2; ++i) {
        peak = std::max(peak, static_cast<short>(std::abs(samples[i])));
    }
    EXPECT_NEAR(peak, 29204, 600); // -1 dBFS
    // 8-bit stereo at 22 kHz is converted too.
    EXPECT_EQ(Parsed(PrepareRecording(kvrtest::MakeWav(300, 22050, 2))).channels, 1);
}

TEST(RecordingPrepTest, RefusesSilentClippedAndNoWav) {
    const auto message = [](const std::string& wav) {
        try {
            PrepareRecording(wav);
        } catch (const StudioError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(message(WavOfSamples(std::vector<short>(8000, 3), 8000)).find("ciche"), std::string::npos);
    std::vector<short> clipped = ToneInSilence(8000, 0.5, 0.1, 0.5);
    for (std::size_t i = 0; i < clipped.size(); i += 50) {
        clipped[i] = 32767;
    }
    EXPECT_NE(message(WavOfSamples(clipped, 8000)).find("przesterowane"), std::string::npos);
    EXPECT_NE(message("RIFF....WAVEjunk").find("nie jest nagraniem WAV"), std::string::npos);
}

TEST(SpeechTest, SpeaksPolishInTheModuleFormat) {
    const kvr::WavImage wav = Parsed(SpokenRecording("żółw"));
    EXPECT_EQ(wav.frequency, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_GT(wav.durationMs, 200);
}
