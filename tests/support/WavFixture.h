#pragma once

#include <cstdint>
#include <string>

namespace kvrtest {

// A PCM WAV memory image of `frames` frames of a square wave.
inline std::string MakeWavFrames(std::uint32_t frames, int rate, int channels, int bitsPerSample) {
    const auto bytesPerFrame = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
    const std::uint32_t dataBytes = frames * bytesPerFrame;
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
    put(static_cast<std::uint32_t>(rate) * bytesPerFrame, 4); // bytes per second
    put(bytesPerFrame, 2);
    put(static_cast<std::uint32_t>(bitsPerSample), 2);
    wav += "data";
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < dataBytes; ++i) {
        wav.push_back(static_cast<char>((i / 8) % 2 ? 0xC0 : 0x40));
    }
    return wav;
}

// `durationMs` of it, unsigned 8-bit mono at 8 kHz unless told otherwise (so
// SDL has to convert it).
inline std::string MakeWav(int durationMs, int rate = 8000, int channels = 1) {
    return MakeWavFrames(static_cast<std::uint32_t>(rate / 1000 * durationMs), rate, channels, 8);
}

} // namespace kvrtest
