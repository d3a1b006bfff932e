#pragma once

#include <cstdint>
#include <string>

namespace kvrtest {

// A PCM WAV memory image of `durationMs` of a square wave, unsigned 8-bit
// mono at 8 kHz unless told otherwise (so SDL has to convert it).
inline std::string MakeWav(int durationMs, int rate = 8000, int channels = 1) {
    const auto dataBytes = static_cast<std::uint32_t>(rate / 1000 * durationMs * channels);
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
    put(1, 2); // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels), 4); // bytes per second
    put(static_cast<std::uint32_t>(channels), 2);        // bytes per frame
    put(8, 2);                                           // bits per sample
    wav += "data";
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < dataBytes; ++i) {
        wav.push_back(static_cast<char>((i / 8) % 2 ? 0xC0 : 0x40));
    }
    return wav;
}

} // namespace kvrtest
