#include "HostFiles.h"

#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"

std::filesystem::path ModulePath(const HostOptions& options) {
    return options.module.empty()
               ? kvr::BesideOrInstalled(kvr::HostFolder(), kvr::InstalledPart::Libraries, "kvr_Tavelkor.so")
               : options.module;
}

std::filesystem::path ContainerPath() {
    return kvr::BesideOrInstalled(kvr::HostFolder(), kvr::InstalledPart::Data, "kvr_Tavelkor.dat");
}
