// Recordings prepared as the module plays them, from the files phones and
// voice recorders make, and the limits of what is taken.
#include "studio/RecordingPrep.h"
#include "studio/Speech.h"
#include "studio/StudioError.h"

#include "SoundFixture.h"
#include "WavFixture.h"
#include "platform/WavImage.h"

#include <sndfile.h>

#include <cmath>
#include <gtest/gtest.h>

using namespace studio;
using studiotest::Encoded;
using studiotest::ToneInSilence;

namespace {

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

std::string Message(const std::string& bytes) {
    try {
        PrepareRecording(bytes);
    } catch (const StudioError& error) {
        return error.what();
    }
    return "accepted";
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// What the module plays: 44.1 kHz mono 16-bit, its RIFF and data sizes those
// of the file, as other programs read them.
kvr::WavImage ModuleWav(const std::string& wav) {
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(Le32(wav, 40), wav.size() - 44);
    const auto parsed = kvr::WavImage::Parse(wav.data(), wav.size());
    EXPECT_TRUE(parsed);
    const kvr::WavImage image = parsed.value_or(kvr::WavImage{});
    EXPECT_EQ(image.frequency, 44100);
    EXPECT_EQ(image.channels, 1);
    EXPECT_EQ(image.format, 0x8010); // AUDIO_S16LSB
    return image;
}

short Peak(const kvr::WavImage& wav) {
    const auto* samples = reinterpret_cast<const short*>(wav.samples.data());
    short peak = 0;
    for (std::size_t i = 0; i < wav.samples.size() / 2; ++i) {
        peak = std::max(peak, static_cast<short>(std::abs(samples[i])));
    }
    return peak;
}

struct FormatCase {
    const char* name;
    int format;
    int rateHz;
    int channels;
};

// By name: gtest would print the padding between the fields too.
void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

class RecordingFormatTest : public ::testing::TestWithParam<FormatCase> {};

} // namespace

// Every format a phone or a voice recorder saves, at its usual rates: the
// silence around the 0.4 s of sound is cut and the level brought to -1 dBFS.
TEST_P(RecordingFormatTest, BecomesTheModulesTrimmedNormalisedWav) {
    const FormatCase& format = GetParam();
    const std::string file = Encoded(ToneInSilence(format.rateHz, format.channels, 0.1, 0.5, 0.4),
                                     format.rateHz, format.channels, format.format);
    const kvr::WavImage wav = ModuleWav(PrepareRecording(file));
    EXPECT_NEAR(static_cast<double>(wav.durationMs), 400.0, 40.0);
    EXPECT_NEAR(Peak(wav), 29204, 600);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RecordingFormatTest,
    ::testing::Values(FormatCase{"Wav16Mono8k", kWav16, 8000, 1},
                      FormatCase{"Wav24Stereo48k", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2},
                      FormatCase{"WavFloat44k", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1},
                      FormatCase{"WavMsAdpcm22k", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050, 1},
                      FormatCase{"Flac48k", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1},
                      FormatCase{"OggVorbis44k", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2},
                      FormatCase{"Opus48k", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 1},
                      FormatCase{"Mp3_44k", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1}),
    [](const ::testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.name); });

TEST(RecordingPrepTest, UnsignedEightBitStereoIsConvertedToo) {
    EXPECT_EQ(ModuleWav(PrepareRecording(kvrtest::MakeWav(300, 22050, 2))).channels, 1);
}

namespace {

struct LimitCase {
    const char* name;
    std::string (*file)();
    const char* expected; // a part of the refusal, or "accepted"
};

// `frames` of a tone, 16-bit mono.
std::string ToneWav(int rateHz, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(0.3 * std::sin(2.0 * M_PI * 440.0 * i / rateHz));
    }
    return Encoded(samples, rateHz, 1, kWav16);
}

// 8,000 samples of a tone whose peak is `peak` of 32,768.
std::string TonePeaking(short peak) {
    return Encoded(ToneInSilence(8000, 1, peak / 32768.0, 0.1, 0.8), 8000, 1, kWav16);
}

// 8,000 samples of a tone of which `clipped` are at full scale.
std::string ToneClipped(int clipped) {
    std::vector<float> samples = ToneInSilence(8000, 1, 0.5, 0.1, 0.8);
    for (int i = 0; i < clipped; ++i) {
        samples.at(static_cast<std::size_t>(1000 + 500 * i)) = 1.0F; // written as 32767
    }
    return Encoded(samples, 8000, 1, kWav16);
}

// The first bytes of an M4A from a phone's voice recorder.
std::string M4a() {
    return std::string("\0\0\0\x1C", 4) + "ftypM4A " + std::string("\0\0\0\0", 4) + "M4A isommp42" +
           std::string(64, '\0');
}

void PrintTo(const LimitCase& row, std::ostream* out) {
    *out << row.name;
}

class RecordingLimitTest : public ::testing::TestWithParam<LimitCase> {};

} // namespace

// Each limit just inside and just outside its edge.
TEST_P(RecordingLimitTest, TakesOrRefusesAtTheEdge) {
    const std::string message = Message(GetParam().file());
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RecordingLimitTest,
    ::testing::Values(
        // -50 dBFS is a peak of 103.6
        LimitCase{"PeakJustOverMinus50dB", [] { return TonePeaking(105); }, "accepted"},
        LimitCase{"PeakJustUnderMinus50dB", [] { return TonePeaking(102); }, "ciche"},
        LimitCase{"AllSilent", [] { return Encoded(std::vector<float>(8000, 0.0F), 8000, 1, kWav16); },
                  "ciche"},
        // one sample in a thousand at full scale is still taken
        LimitCase{"EightClippedOf8000", [] { return ToneClipped(8); }, "accepted"},
        LimitCase{"NineClippedOf8000", [] { return ToneClipped(9); }, "przesterowane"},
        LimitCase{"Rate8000", [] { return ToneWav(8000, 2400); }, "accepted"},
        LimitCase{"Rate7999", [] { return ToneWav(7999, 2400); }, "7999 Hz"},
        LimitCase{"Rate4", [] { return kvrtest::MakeWavFrames(80'000, 4, 1, 8); }, "4 Hz"},
        LimitCase{"Rate384000", [] { return ToneWav(384000, 115200); }, "accepted"},
        LimitCase{"Rate384001", [] { return ToneWav(384001, 115200); }, "384001 Hz"},
        LimitCase{"Exactly30s", [] { return ToneWav(8000, 30 * 8000); }, "accepted"},
        LimitCase{"OneSampleOver30s", [] { return ToneWav(8000, 30 * 8000 + 1); }, "najwyżej 30 s"},
        LimitCase{"M4aFromAPhone", &M4a, "MP3 albo WAV"},
        LimitCase{"NoRecordingAtAll", [] { return std::string("RIFF....WAVEjunk"); }, "nie jest nagraniem"}),
    [](const ::testing::TestParamInfo<LimitCase>& row) { return std::string(row.param.name); });

// The same good recording, prepared again and again, is taken every time and
// comes out the same: nothing in the reading depends on memory it did not
// write (run under valgrind by the test command too).
TEST(RecordingPrepTest, AGoodRecordingIsAlwaysTaken) {
    const std::string file = Encoded(ToneInSilence(48000, 2, 0.2, 0.3, 0.5), 48000, 2, kWav16);
    const std::string first = PrepareRecording(file);
    for (int run = 0; run < 200; ++run) {
        ASSERT_EQ(PrepareRecording(file), first) << "run " << run;
    }
}

TEST(SpeechTest, SpeaksPolishInTheModuleFormat) {
    EXPECT_GT(ModuleWav(SpokenRecording("żółw")).durationMs, 200);
}
