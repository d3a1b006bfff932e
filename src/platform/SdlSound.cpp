#include "SdlSound.h"

#include "Sound.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace kvr {
namespace {

class SdlSound final : public SoundBackend {
public:
    SdlSound() = default;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;
    ~SdlSound() override;

    // Starts SDL's audio and opens the default device; false, with the
    // reason in `error`, when either fails.
    bool Open(std::string& error);

    bool Play(const void* image, std::size_t sizeBytes, unsigned flags, WavImage wav) override;
    void Stop() override;

private:
    static void SDLCALL Callback(void* self, Uint8* stream, int length);
    void Fill(Uint8* stream, std::size_t length);
    bool Convert(WavImage& wav) const;
    void EndSound();

    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::mutex mutex_;
    std::condition_variable ended_;
    std::vector<std::uint8_t> samples_; // in the device's format
    std::size_t position_ = 0;
    std::uint64_t soundNumber_ = 0; // counts sounds started and ended
};

SdlSound::~SdlSound() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlSound::Open(std::string& error) {
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioStarted_) {
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &SdlSound::Callback;
        wanted.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    }
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SDLCALL SdlSound::Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlSound*>(self)->Fill(stream, static_cast<std::size_t>(length));
}

void SdlSound::Fill(Uint8* stream, std::size_t length) {
    const std::lock_guard lock(mutex_);
    const std::size_t count = std::min(length, samples_.size() - position_);
    if (count > 0) {
        std::memcpy(stream, samples_.data() + position_, count);
    }
    std::memset(stream + count, spec_.silence, length - count);
    position_ += count;
    if (!samples_.empty() && position_ == samples_.size()) {
        EndSound();
    }
}

// Called with the mutex held.
void SdlSound::EndSound() {
    samples_.clear();
    position_ = 0;
    ++soundNumber_;
    ended_.notify_all();
}

bool SdlSound::Convert(WavImage& wav) const {
    SDL_AudioCVT cvt;
    const int needed =
        SDL_BuildAudioCVT(&cvt, static_cast<SDL_AudioFormat>(wav.format), static_cast<Uint8>(wav.channels),
                          wav.frequency, spec_.format, spec_.channels, spec_.freq);
    if (needed <= 0) {
        return needed == 0;
    }
    const std::size_t length = wav.samples.size();
    wav.samples.resize(length * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = wav.samples.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
        return false;
    }
    wav.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    return true;
}

bool SdlSound::Play(const void*, std::size_t, unsigned flags, WavImage wav) {
    if (!Convert(wav)) {
        return false;
    }
    std::unique_lock lock(mutex_);
    samples_ = std::move(wav.samples);
    position_ = 0;
    const std::uint64_t number = ++soundNumber_;
    if ((flags & SND_ASYNC) == 0 && !samples_.empty()) {
        // Bounded, so a device that stops taking samples cannot hang the program.
        const auto limit = std::chrono::milliseconds(wav.durationMs + 1000);
        ended_.wait_for(lock, limit, [&] { return soundNumber_ != number; });
        lock.unlock();
        // What the device has taken last is still in its buffer.
        SDL_Delay(static_cast<Uint32>(spec_.samples * 1000 / spec_.freq));
    }
    return true;
}

void SdlSound::Stop() {
    const std::lock_guard lock(mutex_);
    if (!samples_.empty()) {
        EndSound();
    }
}

} // namespace

std::unique_ptr<SoundBackend> OpenSdlSound(std::string& error) {
    auto sound = std::make_unique<SdlSound>();
    if (!sound->Open(error)) {
        return nullptr;
    }
    return sound;
}

} // namespace kvr
