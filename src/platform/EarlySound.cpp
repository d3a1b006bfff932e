#include "EarlySound.h"

#include "Sound.h"

#include <utility>

namespace kvr {

EarlySound::EarlySound(Opener open) : opener_([this, open = std::move(open)] { Open(open); }) {}

EarlySound::~EarlySound() {
    opener_.join();
}

void EarlySound::Open(const Opener& open) {
    std::unique_ptr<SoundBackend> backend = open();
    const std::lock_guard lock(mutex_);
    if (waiting_) {
        backend->Play(waiting_->image, waiting_->sizeBytes, waiting_->flags, std::move(waiting_->wav));
        waiting_.reset();
    }
    backend_ = std::move(backend);
    opened_.notify_all();
}

SoundBackend& EarlySound::WaitUntilOpen() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return backend_ != nullptr; });
    return *backend_;
}

bool EarlySound::Play(const void* image, std::size_t sizeBytes, unsigned flags, WavImage wav) {
    if ((flags & SND_ASYNC) != 0) {
        std::unique_lock lock(mutex_);
        if (backend_ == nullptr) {
            waiting_ = Waiting{image, sizeBytes, flags, std::move(wav)};
            return true;
        }
    }
    // Once set the backend never changes, so it is used without the lock.
    return WaitUntilOpen().Play(image, sizeBytes, flags, std::move(wav));
}

void EarlySound::Stop() {
    std::unique_lock lock(mutex_);
    if (backend_ == nullptr) {
        waiting_.reset();
        return;
    }
    lock.unlock();
    backend_->Stop();
}

} // namespace kvr
