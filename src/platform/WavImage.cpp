#include "WavImage.h"

#include <SDL.h>

#include <climits>

namespace kvr {

std::optional<WavImage> WavImage::Parse(const void* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > INT_MAX) {
        return std::nullopt;
    }
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr) {
        return std::nullopt;
    }
    WavImage wav;
    wav.frequency = spec.freq;
    wav.format = spec.format;
    wav.channels = spec.channels;
    wav.samples.assign(samples, samples + length);
    SDL_FreeWAV(samples);
    const std::int64_t bytesPerSecond = std::int64_t{wav.frequency} * wav.channels *
                                        static_cast<std::int64_t>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    wav.durationMs = bytesPerSecond > 0 ? std::int64_t{length} * 1000 / bytesPerSecond : 0;
    return wav;
}

} // namespace kvr
