#include "HostFiles.h"

#include "platform/core/FileSystem.h"

std::filesystem::path ModulePath(const HostOptions& options) {
    return options.module.empty() ? kvr::HostFolder() / "kvr_Tavelkor.so" : options.module;
}

std::filesystem::path ContainerPath() {
    return kvr::HostFolder() / "kvr_Tavelkor.dat";
}
