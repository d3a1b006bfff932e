#include "AudioCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace kvr {

struct AudioCapture::State {
    static void SDLCALL Callback(void* self, Uint8* stream, int length) {
        static_cast<State*>(self)->Gather(reinterpret_cast<const short*>(stream),
                                          static_cast<std::size_t>(length) / sizeof(short));
    }

    void Gather(const short* samples, std::size_t count) {
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        const std::lock_guard lock(mutex);
        gathered.insert(gathered.end(), samples, samples + count);
        level = std::max(level, static_cast<float>(peak) / 32768.0F);
    }

    void Close() {
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
        if (audioStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioStarted = false;
        }
    }

    bool audioStarted = false;
    SDL_AudioDeviceID device = 0;
    mutable std::mutex mutex;
    std::vector<short> gathered;
    float level = 0.0F;
};

AudioCapture::AudioCapture() : state_(std::make_unique<State>()) {}

AudioCapture::~AudioCapture() {
    state_->Close();
}

bool AudioCapture::Start(std::string& error) {
    Stop();
    state_->audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (state_->audioStarted) {
        SDL_AudioSpec wanted{};
        wanted.freq = kRateHz;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        wanted.callback = &State::Callback;
        wanted.userdata = state_.get();
        SDL_AudioSpec obtained{};
        // SDL converts from whatever the device gives to the format asked for.
        state_->device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    }
    if (state_->device == 0) {
        error = SDL_GetError();
        state_->Close();
        return false;
    }
    {
        const std::lock_guard lock(state_->mutex);
        state_->gathered.clear();
        state_->level = 0.0F;
    }
    SDL_PauseAudioDevice(state_->device, 0);
    return true;
}

std::vector<short> AudioCapture::Stop() {
    state_->Close();
    const std::lock_guard lock(state_->mutex);
    state_->level = 0.0F;
    return std::move(state_->gathered);
}

bool AudioCapture::Running() const {
    return state_->device != 0;
}

float AudioCapture::TakeLevel() {
    const std::lock_guard lock(state_->mutex);
    return std::exchange(state_->level, 0.0F);
}

std::size_t AudioCapture::SampleCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->gathered.size();
}

} // namespace kvr
