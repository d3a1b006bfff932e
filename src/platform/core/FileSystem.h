#pragma once

#include "DateTime.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Files and environment, with native paths (UTF-8 on Linux) from end to end.
// None of these functions throws; failures come back as results.
namespace kvr {

// The running program's executable, from /proc/self/exe unless a test set it.
std::filesystem::path HostExecutablePath();
// An empty path removes the override.
void SetHostExecutablePath(const std::filesystem::path& path);
std::filesystem::path HostFolder();

// The user's application-data folder: $APPDATA when set and not empty, else
// $XDG_DATA_HOME, else ~/.local/share; nothing when none of them is known
// (callers then fall back to the host's folder).
std::optional<std::filesystem::path> AppDataFolder();

bool DirectoryExists(const std::filesystem::path& path);
// Creates one folder level; false when it could not (or already exists).
bool CreateDir(const std::filesystem::path& path);
bool DeleteFile(const std::filesystem::path& path);
// Appends bytes to a file, creating it; false when it cannot be opened or written.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes);

struct FoundFile {
    std::filesystem::path name; // the file's name, without its folder
    TDateTime lastWrite;
};

// Regular, visible files directly in `folder` whose name ends in `extension`
// (compared without regard to ASCII case), in name order.
std::vector<FoundFile> FindFiles(const std::filesystem::path& folder, std::string_view extension);

} // namespace kvr
