#include "Sound.h"

#include "EarlySound.h"
#include "NullSound.h"
#include "SdlSound.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int PlaySound(const void* sound, std::size_t sizeBytes, unsigned flags) {
    kvr::SoundBackend& backend = kvr::CurrentSoundBackend();
    backend.Stop();
    if (sound == nullptr) {
        return 1;
    }
    if ((flags & SND_MEMORY) == 0) {
        return 0;
    }
    std::optional<kvr::WavImage> wav = kvr::WavImage::Parse(sound, sizeBytes);
    return wav && backend.Play(sound, sizeBytes, flags, std::move(*wav)) ? 1 : 0;
}

namespace kvr {
namespace {
SoundBackend* installed = nullptr;

std::unique_ptr<SoundBackend>& Chosen() {
    static std::unique_ptr<SoundBackend> chosen;
    return chosen;
}
} // namespace

std::unique_ptr<SoundBackend> MakeSoundBackend() {
    const char* choice = std::getenv("KVR_SOUND");
    if (choice != nullptr && std::string_view(choice) == "null") {
        return std::make_unique<NullSound>();
    }
    std::string error;
    if (std::unique_ptr<SoundBackend> sdl = OpenSdlSound(error)) {
        return sdl;
    }
    std::fprintf(stderr, "No audio device (%s): sounds are not played.\n", error.c_str());
    return std::make_unique<NullSound>();
}

SoundBackend& CurrentSoundBackend() {
    if (installed != nullptr) {
        return *installed;
    }
    std::unique_ptr<SoundBackend>& chosen = Chosen();
    if (!chosen) {
        chosen = MakeSoundBackend();
    }
    return *chosen;
}

void OpenSoundEarly() {
    std::unique_ptr<SoundBackend>& chosen = Chosen();
    if (!chosen) {
        chosen = std::make_unique<EarlySound>(MakeSoundBackend);
    }
}

void InstallSoundBackend(SoundBackend* backend) {
    installed = backend;
}

} // namespace kvr
