#pragma once

#include <SDL.h>

namespace kvr {

// The SDL functions the sound code calls, from the library loaded the first
// time one is needed rather than with the program: SDL's audio backends
// bring some thirty libraries of their own, which would otherwise all be
// loaded before a program's first window.
struct SdlLibrary {
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&SDL_Delay) Delay;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
};

// The library, loaded on the first call from any thread; nullptr when it
// cannot be loaded or lacks one of the functions.
const SdlLibrary* Sdl();

} // namespace kvr
