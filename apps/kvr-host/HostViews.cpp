#include "HostViews.h"

#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"

#include <dlfcn.h>

#include <optional>

namespace {

struct Loaded {
    const HostViews* views = nullptr;
    std::string error;
};

Loaded Load() {
    // Beside the program, else in the installed library folder; where it is
    // in neither, by its name, which the loader looks for along kvr-host's
    // run path (in the build, its folder of binaries, wherever a test copied
    // kvr-host). The library stays loaded: widgets of its classes live until
    // the end.
    const std::filesystem::path path = HostViewsPath();
    std::error_code ec;
    void* handle =
        dlopen(std::filesystem::exists(path, ec) ? path.c_str() : kHostViewsLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        return {nullptr, reason != nullptr ? reason : std::string("nie można wczytać ") + kHostViewsLibrary};
    }
    const auto entry = reinterpret_cast<HostViewsEntryFn>(dlsym(handle, kHostViewsEntry));
    const HostViews* views = entry != nullptr ? entry(kHostViewsVersion) : nullptr;
    if (views == nullptr) {
        return {nullptr, std::string(kHostViewsLibrary) + " pochodzi z innej wersji programu"};
    }
    return {views, {}};
}

// The one load of the process, made by the first caller (the user-interface thread).
std::optional<Loaded>& Tried() {
    static std::optional<Loaded> tried;
    return tried;
}

} // namespace

const HostViews* LoadHostViews(std::string& error) {
    std::optional<Loaded>& tried = Tried();
    if (!tried) {
        tried = Load();
    }
    error = tried->error;
    return tried->views;
}

bool HostViewsFailed() {
    const std::optional<Loaded>& tried = Tried();
    return tried && tried->views == nullptr;
}

std::filesystem::path HostViewsPath() {
    return kvr::BesideOrInstalled(kvr::HostFolder(), kvr::InstalledPart::Libraries, kHostViewsLibrary);
}
