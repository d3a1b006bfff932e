#include "studio/RecordingPrep.h"

#include "studio/StudioError.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace studio {
namespace {

constexpr int kModuleRateHz = 44100;
// Below this peak (-50 dBFS) a recording holds nothing but noise.
const float kSilentPeak = std::pow(10.0F, -50.0F / 20.0F);
// A sample this close to full scale (32767 of 16 bits) is clipped; more than
// one in a thousand of them and the microphone was overdriven, and no filter
// brings the speech back.
constexpr float kFullScale = 32767.0F / 32768.0F;
constexpr double kClippedShare = 0.001;
// The quiet at the ends is what stays below this level (-48 dBFS), or a tenth
// of the recording's peak when that is lower, for two windows of 10 ms.
constexpr float kTrimLevel = 0.004F;
constexpr int kWindowsPerSecond = 100;
constexpr double kFadeInSeconds = 0.005;
constexpr double kFadeOutSeconds = 0.01;
// The level the module plays: -1 dBFS.
const float kNormalPeak = std::pow(10.0F, -1.0F / 20.0F);
constexpr sf_count_t kBlockFrames = 4096;

// libsndfile's view of a recording in memory.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}

    SNDFILE* Open(SF_INFO& info) {
        static SF_VIRTUAL_IO io = {&Length, &Seek, &Read, &Write, &Tell};
        return sf_open_virtual(&io, SFM_READ, &info, this);
    }

private:
    static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }
    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes_.size()); }
    static sf_count_t Tell(void* user) { return Of(user).at_; }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        MemoryFile& file = Of(user);
        const sf_count_t from = whence == SEEK_CUR ? file.at_ : whence == SEEK_END ? Length(user) : 0;
        const sf_count_t to = from + offset;
        if (to < 0 || to > Length(user)) {
            return -1;
        }
        file.at_ = to;
        return to;
    }

    static sf_count_t Read(void* out, sf_count_t count, void* user) {
        MemoryFile& file = Of(user);
        const sf_count_t taken =
            std::clamp<sf_count_t>(Length(user) - file.at_, 0, std::max<sf_count_t>(count, 0));
        std::memcpy(out, file.bytes_.data() + file.at_, static_cast<std::size_t>(taken));
        file.at_ += taken;
        return taken;
    }

    std::string_view bytes_;
    sf_count_t at_ = 0;
};

struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The samples as read: mixed down to one channel, with the level of every
// channel's samples.
struct Sound {
    std::vector<float> mono;
    int rateHz = 0;
    float peak = 0.0F;
    std::size_t clipped = 0;
    std::size_t samples = 0;
};

// An MP4 file (M4A from a phone's voice recorder) or raw AAC: neither reads.
bool IsAac(std::string_view bytes) {
    const bool mp4 = bytes.size() >= 8 && bytes.substr(4, 4) == "ftyp";
    const bool adts = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      (static_cast<unsigned char>(bytes[1]) & 0xF6) == 0xF0;
    return mp4 || adts;
}

void CheckHeader(const SF_INFO& info) {
    if (info.samplerate < kLowestRecordingRateHz || info.samplerate > kHighestRecordingRateHz) {
        throw StudioError("nagranie ma częstotliwość próbkowania " + std::to_string(info.samplerate) +
                          " Hz, a program przyjmuje od " + std::to_string(kLowestRecordingRateHz) + " do " +
                          std::to_string(kHighestRecordingRateHz) +
                          " Hz: proszę je nagrać ponownie albo zapisać w innej jakości");
    }
    if (info.channels < 1) {
        throw StudioError("nagranie nie ma żadnego kanału dźwięku");
    }
}

[[noreturn]] void RefuseLength(double seconds) {
    throw StudioError("nagranie trwa " + std::to_string(static_cast<long long>(std::ceil(seconds))) +
                      " s, a program przyjmuje najwyżej " + std::to_string(kLongestRecordingSeconds) +
                      " s: proszę je skrócić albo nagrać ponownie");
}

void Take(Sound& sound, const std::vector<float>& block, sf_count_t frames, int channels) {
    for (sf_count_t frame = 0; frame < frames; ++frame) {
        double sum = 0.0;
        for (int channel = 0; channel < channels; ++channel) {
            const float sample = block[static_cast<std::size_t>(frame * channels + channel)];
            if (!std::isfinite(sample)) {
                throw StudioError("nagranie jest uszkodzone: zawiera liczby, które nie są dźwiękiem");
            }
            sound.peak = std::max(sound.peak, std::abs(sample));
            sound.clipped += std::abs(sample) >= kFullScale ? 1U : 0U;
            sum += std::clamp(sample, -1.0F, 1.0F);
        }
        sound.mono.push_back(static_cast<float>(sum / channels));
    }
    sound.samples += static_cast<std::size_t>(frames * channels);
}

Sound Read(const std::string& bytes) {
    if (IsAac(bytes)) {
        throw StudioError("nagrania M4A (AAC) program nie odczyta: proszę je zapisać jako MP3 albo WAV");
    }
    MemoryFile memory(bytes);
    SF_INFO info = {};
    const std::unique_ptr<SNDFILE, FileCloser> file(memory.Open(info));
    if (!file) {
        throw StudioError("plik nie jest nagraniem, które program umie odczytać (WAV, FLAC, Ogg Vorbis, "
                          "Opus albo MP3)");
    }
    CheckHeader(info);
    const sf_count_t longest = static_cast<sf_count_t>(kLongestRecordingSeconds) * info.samplerate;
    if (info.frames > longest) {
        RefuseLength(static_cast<double>(info.frames) / info.samplerate);
    }
    Sound sound;
    sound.rateHz = info.samplerate;
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    for (sf_count_t read = 0; (read = sf_readf_float(file.get(), block.data(), kBlockFrames)) > 0;) {
        Take(sound, block, read, info.channels);
        if (static_cast<sf_count_t>(sound.mono.size()) > longest) {
            RefuseLength(static_cast<double>(sound.mono.size()) / info.samplerate);
        }
    }
    return sound;
}

void CheckLevel(const Sound& sound) {
    if (sound.peak < kSilentPeak) {
        throw StudioError("nagranie jest ciche: nie słychać w nim mowy");
    }
    if (static_cast<double>(sound.clipped) > kClippedShare * static_cast<double>(sound.samples)) {
        throw StudioError("nagranie jest przesterowane (za głośne): proszę nagrać je jeszcze raz, ciszej "
                          "albo dalej od mikrofonu");
    }
}

// The samples between the first and the last sound that lasts two windows.
std::vector<float> Trimmed(const std::vector<float>& mono, int rateHz) {
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(rateHz / kWindowsPerSecond));
    float peak = 0.0F;
    for (const float sample : mono) {
        peak = std::max(peak, std::abs(sample));
    }
    const float level = std::min(kTrimLevel, peak / 10.0F);
    std::vector<bool> loud;
    for (std::size_t start = 0; start < mono.size(); start += window) {
        const auto end = mono.begin() + static_cast<std::ptrdiff_t>(std::min(mono.size(), start + window));
        loud.push_back(std::any_of(mono.begin() + static_cast<std::ptrdiff_t>(start), end,
                                   [level](float sample) { return std::abs(sample) >= level; }));
    }
    std::size_t first = loud.size();
    std::size_t last = 0;
    for (std::size_t i = 1; i < loud.size(); ++i) {
        if (loud[i - 1] && loud[i]) {
            first = std::min(first, i - 1);
            last = i;
        }
    }
    if (first >= loud.size()) {
        throw StudioError("nagranie jest ciche: nie słychać w nim mowy");
    }
    return {mono.begin() + static_cast<std::ptrdiff_t>(first * window),
            mono.begin() + static_cast<std::ptrdiff_t>(std::min(mono.size(), (last + 1) * window))};
}

std::vector<float> Resampled(std::vector<float> mono, int rateHz) {
    if (rateHz == kModuleRateHz) {
        return mono;
    }
    const double ratio = static_cast<double>(kModuleRateHz) / rateHz;
    std::vector<float> out(static_cast<std::size_t>(std::ceil(static_cast<double>(mono.size()) * ratio)) + 1);
    SRC_DATA data = {};
    data.data_in = mono.data();
    data.input_frames = static_cast<long>(mono.size());
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size());
    data.src_ratio = ratio;
    if (const int error = src_simple(&data, SRC_SINC_FASTEST, 1); error != 0) {
        throw StudioError(std::string("nie można przeliczyć nagrania na 44,1 kHz (") + src_strerror(error) +
                          ")");
    }
    out.resize(static_cast<std::size_t>(data.output_frames_gen));
    return out;
}

// Quarter-sine fades at both ends, then the peak brought to -1 dBFS.
std::vector<short> Finished(std::vector<float> mono) {
    const auto fade = [&mono](double seconds, bool in) {
        const std::size_t length = std::min(mono.size(), static_cast<std::size_t>(seconds * kModuleRateHz));
        for (std::size_t i = 0; i < length; ++i) {
            const auto gain = static_cast<float>(
                std::sin(M_PI / 2.0 * static_cast<double>(i) / static_cast<double>(length)));
            mono[in ? i : mono.size() - 1 - i] *= gain;
        }
    };
    fade(kFadeInSeconds, true);
    fade(kFadeOutSeconds, false);
    float peak = 0.0F;
    for (const float sample : mono) {
        peak = std::max(peak, std::abs(sample));
    }
    if (peak <= 0.0F) {
        throw StudioError("nagranie jest ciche: nie słychać w nim mowy");
    }
    const float gain = kNormalPeak * 32767.0F / peak;
    std::vector<short> samples(mono.size());
    std::transform(mono.begin(), mono.end(), samples.begin(),
                   [gain](float sample) { return static_cast<short>(std::lrint(sample * gain)); });
    return samples;
}

} // namespace

std::string PrepareRecording(const std::string& bytes) {
    const Sound sound = Read(bytes);
    CheckLevel(sound);
    return WavOfSamples(Finished(Resampled(Trimmed(sound.mono, sound.rateHz), sound.rateHz)), kModuleRateHz);
}

std::string PrepareSamples(const std::vector<short>& samples, int rateHz) {
    return PrepareRecording(WavOfSamples(samples, rateHz));
}

std::string WavOfSamples(const std::vector<short>& samples, int rateHz) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wav;
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rateHz), 4);
    put(static_cast<std::uint32_t>(rateHz) * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    for (const short sample : samples) {
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

const std::vector<std::string>& RecordingExtensions() {
    static const std::vector<std::string> extensions = {".wav",  ".flac", ".ogg", ".oga",
                                                        ".opus", ".mp3",  ".m4a", ".aac"};
    return extensions;
}

} // namespace studio
