#pragma once

#include "WavImage.h"

#include <cstddef>

namespace kvr {

// Where PlaySound's sounds go: SDL audio, or the null backend.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Plays `wav`, parsed from the caller's image, to its end or, with
    // SND_ASYNC, starts it; true when it played or started.
    virtual bool Play(const void* image, std::size_t sizeBytes, unsigned flags, WavImage wav) = 0;
    // Stops the sound that plays, if any.
    virtual void Stop() = 0;
};

} // namespace kvr
