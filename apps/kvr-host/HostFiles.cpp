#include "HostFiles.h"

#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"

#include <cstdlib>

std::filesystem::path ModulePath(const HostOptions& options) {
    return options.module.empty()
               ? kvr::BesideOrInstalled(kvr::HostFolder(), kvr::InstalledPart::Libraries, "kvr_Tavelkor.so")
               : options.module;
}

std::filesystem::path ContainerPath() {
    return kvr::BesideOrInstalled(kvr::HostFolder(), kvr::InstalledPart::Data, "kvr_Tavelkor.dat");
}

namespace {

// Dravo/Kelvorium below the folder an XDG variable names, else below its
// default in the home folder; nothing when neither is known.
std::optional<std::filesystem::path> XdgFolder(const char* variable, const char* belowHome) {
    const char* set = std::getenv(variable);
    const char* home = std::getenv("HOME");
    if (set != nullptr && *set != '\0') {
        return std::filesystem::path(set) / "Dravo" / "Kelvorium";
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / belowHome / "Dravo" / "Kelvorium";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> StateFolder() {
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

std::optional<std::filesystem::path> ConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}
