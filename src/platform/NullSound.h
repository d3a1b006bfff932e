#pragma once

#include "SoundBackend.h"

#include <cstdint>
#include <vector>

namespace kvr {

// Plays nothing and records what it was asked to do, for tests and machines
// without an audio device. A sound takes its duration on the clock in force,
// so no time at all on the manual and fast clocks; a synchronous one blocks
// that long on the real clock, scaled by the clock's speed.
class NullSound final : public SoundBackend {
public:
    enum class Action { Play, Stop };
    struct Event {
        Action action = Action::Play;
        std::size_t sizeBytes = 0; // of the image played or stopped
        unsigned flags = 0;        // as passed to PlaySound
        // For a stop: the caller's image still held the bytes it was started
        // with, as an asynchronous sound needs.
        bool intact = true;
        bool operator==(const Event&) const = default;
    };

    bool Play(const void* image, std::size_t sizeBytes, unsigned flags, WavImage wav) override;
    // Recorded only when it ends a sound that still plays.
    void Stop() override;
    bool Playing() const;

    std::vector<Event> events;

private:
    std::size_t HashOfImage() const;

    const void* image_ = nullptr;
    std::size_t sizeBytes_ = 0;
    unsigned flags_ = 0;
    std::size_t hash_ = 0;
    std::int64_t endMs_ = 0;
};

} // namespace kvr
