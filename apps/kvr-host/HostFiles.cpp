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

std::optional<std::filesystem::path> StateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (state != nullptr && *state != '\0') {
        return std::filesystem::path(state) / "Dravo" / "Kelvorium";
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "state" / "Dravo" / "Kelvorium";
    }
    return std::nullopt;
}
