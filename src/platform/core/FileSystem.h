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
// Creates one folder level, which only its owner may enter (0700, whatever
// the umask); false when it could not (or already exists).
bool CreateDir(const std::filesystem::path& path);
// Creates every missing folder of `path`, each one only its owner may enter;
// true when `path` is a folder at the end.
bool CreatePrivateDirs(const std::filesystem::path& path);
bool DeleteFile(const std::filesystem::path& path);
// Appends bytes to a file, creating it readable by its owner only (0600); a
// symbolic link in its place is not followed. False when it cannot be opened
// or written.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// A new file at `path` for writing, made exclusively: never an existing file,
// nor whatever a symbolic link placed there points to (a leftover of an
// earlier run is removed first, the link itself and not its target), with
// `mode` less the umask (0600: its owner's only). The descriptor, or -1 with errno set.
int CreateExclusive(const std::filesystem::path& path, unsigned mode = 0600);
// Writes the whole of `bytes` to the descriptor; false at the first error.
bool WriteAll(int fd, std::string_view bytes);
// Flushes the file to the disk, closes it and renames it to `target`; false
// (the file removed) when any of it fails, so that `target` stays as it was.
bool CommitReplacement(int fd, const std::filesystem::path& written, const std::filesystem::path& target);

struct FoundFile {
    std::filesystem::path name; // the file's name, without its folder
    TDateTime lastWrite;
};

// Regular, visible files directly in `folder` whose name ends in `extension`
// (compared without regard to ASCII case), in name order.
std::vector<FoundFile> FindFiles(const std::filesystem::path& folder, std::string_view extension);

} // namespace kvr
