#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvr {

// A WAV memory image as SDL's reader parses it: the sample format and a copy
// of the samples.
struct WavImage {
    int frequency = 0;
    std::uint16_t format = 0; // an SDL audio format code
    int channels = 0;
    std::int64_t durationMs = 0;
    std::vector<std::uint8_t> samples;

    // Nothing when the bytes are not a WAV that SDL can read.
    static std::optional<WavImage> Parse(const void* data, std::size_t size);
};

} // namespace kvr
