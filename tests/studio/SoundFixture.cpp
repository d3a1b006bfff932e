#include "SoundFixture.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace studiotest {
namespace {

// A growing file in memory for libsndfile to write.
struct Written {
    std::string bytes;
    sf_count_t at = 0;

    static Written& Of(void* user) { return *static_cast<Written*>(user); }
    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }
    static sf_count_t Tell(void* user) { return Of(user).at; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        Written& file = Of(user);
        file.at = (whence == SEEK_CUR ? file.at : whence == SEEK_END ? Length(user) : 0) + offset;
        return file.at;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* user) {
        Written& file = Of(user);
        const sf_count_t taken = std::max<sf_count_t>(0, std::min(count, Length(user) - file.at));
        std::memcpy(out, file.bytes.data() + file.at, static_cast<std::size_t>(taken));
        file.at += taken;
        return taken;
    }
    static sf_count_t Write(const void* data, sf_count_t count, void* user) {
        Written& file = Of(user);
        const auto end = static_cast<std::size_t>(file.at + count);
        if (file.bytes.size() < end) {
            file.bytes.resize(end);
        }
        std::memcpy(file.bytes.data() + file.at, data, static_cast<std::size_t>(count));
        file.at += count;
        return count;
    }
};

} // namespace

std::vector<float> ToneInSilence(int rateHz, int channels, double amplitude, double silenceS, double toneS) {
    std::vector<float> samples;
    const auto silence = [&] {
        samples.resize(samples.size() + static_cast<std::size_t>(rateHz * silenceS * channels));
    };
    silence();
    for (int i = 0; i < static_cast<int>(rateHz * toneS); ++i) {
        const double value = amplitude * std::sin(2.0 * M_PI * 440.0 * i / rateHz);
        samples.insert(samples.end(), static_cast<std::size_t>(channels), static_cast<float>(value));
    }
    silence();
    return samples;
}

std::string Encoded(const std::vector<float>& samples, int rateHz, int channels, int format) {
    SF_VIRTUAL_IO io = {&Written::Length, &Written::Seek, &Written::Read, &Written::Write, &Written::Tell};
    Written file;
    SF_INFO info = {};
    info.samplerate = rateHz;
    info.channels = channels;
    info.format = format;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (sound == nullptr) {
        throw std::runtime_error(std::string("libsndfile cannot write this format: ") + sf_strerror(nullptr));
    }
    sf_writef_float(sound, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(sound);
    return file.bytes;
}

} // namespace studiotest
