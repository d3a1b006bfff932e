#include "NullSound.h"

#include "Clock.h"
#include "Sound.h"

#include <functional>
#include <string_view>

namespace kvr {

bool NullSound::Play(const void* image, std::size_t sizeBytes, unsigned flags, WavImage wav) {
    events.push_back({Action::Play, sizeBytes, flags, true});
    if ((flags & SND_ASYNC) == 0) {
        CurrentClock().Wait(wav.durationMs);
        return true;
    }
    image_ = image;
    sizeBytes_ = sizeBytes;
    flags_ = flags;
    hash_ = HashOfImage();
    endMs_ = CurrentClock().ElapsedMs() + wav.durationMs;
    return true;
}

void NullSound::Stop() {
    if (Playing()) {
        events.push_back({Action::Stop, sizeBytes_, flags_, HashOfImage() == hash_});
    }
    image_ = nullptr;
}

bool NullSound::Playing() const {
    return image_ != nullptr && CurrentClock().ElapsedMs() < endMs_;
}

std::size_t NullSound::HashOfImage() const {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(image_), sizeBytes_));
}

} // namespace kvr
