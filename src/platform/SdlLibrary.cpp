#include "SdlLibrary.h"

#include <dlfcn.h>

namespace kvr {

namespace {

template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept for the life of the process, as a linked library would be.
const SdlLibrary* Load() {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    static SdlLibrary sdl{};
    const bool complete =
        Find(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
        Find(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
        Find(library, "SDL_GetError", sdl.GetError) &&
        Find(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
        Find(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
        Find(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
        Find(library, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
        Find(library, "SDL_ConvertAudio", sdl.ConvertAudio) && Find(library, "SDL_Delay", sdl.Delay) &&
        Find(library, "SDL_RWFromConstMem", sdl.RWFromConstMem) &&
        Find(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) && Find(library, "SDL_FreeWAV", sdl.FreeWAV);
    return complete ? &sdl : nullptr;
}

} // namespace

const SdlLibrary* Sdl() {
    static const SdlLibrary* const loaded = Load();
    return loaded;
}

} // namespace kvr
