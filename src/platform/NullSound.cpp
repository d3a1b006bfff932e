#include "NullSound.h"

#include "Sound.h"
#include "core/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace kvr {
namespace {

// With KVR_SOUND_LOG naming a file, each sound played is one line appended
// to it: "play SIZE HASH", HASH being std::hash of the WAV image's bytes in
// hexadecimal, so a headless run can show which recordings it played.
void LogPlay(const void* image, std::size_t sizeBytes) {
    const char* path = std::getenv("KVR_SOUND_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    if (std::FILE* log = std::fopen(path, "a")) {
        const std::size_t hash =
            std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(image), sizeBytes));
        std::fprintf(log, "play %zu %zx\n", sizeBytes, hash);
        std::fclose(log);
    }
}

} // namespace

bool NullSound::Play(const void* image, std::size_t sizeBytes, unsigned flags, WavImage wav) {
    events.push_back({Action::Play, sizeBytes, flags, true});
    LogPlay(image, sizeBytes);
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
