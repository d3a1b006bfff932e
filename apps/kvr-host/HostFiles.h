#pragma once

#include "HostOptions.h"

#include <filesystem>

// Where kvr-host looks for the module it loads: --module, else
// kvr_Tavelkor.so beside kvr-host.
std::filesystem::path ModulePath(const HostOptions& options);
// Where the module looks for its container: beside kvr-host.
std::filesystem::path ContainerPath();
