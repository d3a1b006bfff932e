#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

// The microphone, through SDL's audio capture: 16-bit mono samples at
// 44.1 kHz, gathered on SDL's audio thread while the capture runs.
// SDL_AUDIODRIVER picks the driver (its disk driver reads raw samples from
// the file SDL_DISKAUDIOFILEIN, for tests).
class AudioCapture {
public:
    static constexpr int kRateHz = 44100;

    AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;
    ~AudioCapture();

    // Opens the default capture device and starts gathering; false, with
    // the reason in `error`, when there is no microphone.
    bool Start(std::string& error);
    // Stops and closes the device; the samples gathered since Start.
    std::vector<short> Stop();
    bool Running() const;
    // The loudest sample gathered since the last call, 0 to 1 (for a meter
    // that asks a few times a second).
    float TakeLevel();
    std::size_t SampleCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kvr
