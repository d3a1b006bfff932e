#pragma once

#include "SoundBackend.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kvr {

// A backend that opens the real one on a thread of its own, so that opening
// the audio device (a tenth of a second and more, longest when there is no
// device at all) overlaps the program's start instead of holding up its
// first sound. Until the device is open an asynchronous sound waits in line
// (the newest one only: each sound stops the one before) and starts once it
// is; a synchronous sound waits for the device, as it would for its own end.
class EarlySound final : public SoundBackend {
public:
    using Opener = std::function<std::unique_ptr<SoundBackend>()>;

    explicit EarlySound(Opener open);
    EarlySound(const EarlySound&) = delete;
    EarlySound& operator=(const EarlySound&) = delete;
    ~EarlySound() override;

    bool Play(const void* image, std::size_t sizeBytes, unsigned flags, WavImage wav) override;
    void Stop() override;
    // The opened backend, once the opening thread has handed it over.
    SoundBackend& WaitUntilOpen();

private:
    struct Waiting {
        const void* image = nullptr;
        std::size_t sizeBytes = 0;
        unsigned flags = 0;
        WavImage wav;
    };
    void Open(const Opener& open);

    std::mutex mutex_;
    std::condition_variable opened_;
    std::unique_ptr<SoundBackend> backend_; // set once, by the opening thread
    std::optional<Waiting> waiting_;
    std::thread opener_;
};

} // namespace kvr
