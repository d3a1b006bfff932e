#pragma once

#include "SoundBackend.h"

#include <memory>
#include <string>

namespace kvr {

// Sound through SDL audio: opens the default device (SDL_AUDIODRIVER picks
// the driver), converts each WAV to the device's format and plays it on
// SDL's audio thread. Null, with the reason in `error`, when SDL's audio
// does not start or no device opens.
std::unique_ptr<SoundBackend> OpenSdlSound(std::string& error);

} // namespace kvr
