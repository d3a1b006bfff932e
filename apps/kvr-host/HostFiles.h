#pragma once

#include "HostOptions.h"

#include <filesystem>
#include <optional>

// Where kvr-host looks for the module it loads: --module, else
// kvr_Tavelkor.so beside kvr-host, else in the installed library folder
// (src/platform/core/InstallLayout.h).
std::filesystem::path ModulePath(const HostOptions& options);
// Where the module looks for its container: beside kvr-host, else in the
// installed data folder.
std::filesystem::path ContainerPath();
// The program's own folder below the user's state folder,
// Dravo/Kelvorium below $XDG_STATE_HOME (else ~/.local/state); nothing when
// neither is known. It is not made here.
std::optional<std::filesystem::path> StateFolder();
// The program's own folder below the user's configuration folder,
// Dravo/Kelvorium below $XDG_CONFIG_HOME (else ~/.config); nothing when
// neither is known. It is not made here.
std::optional<std::filesystem::path> ConfigFolder();
