#pragma once

#include <filesystem>

// Where an installed tree keeps what its programs load: the private libraries
// and the module in <libdir>/kelvorium, the data (the demo container) in
// <datadir>/kelvorium. Both are found from the programs' folder (<bindir>)
// by the relative paths the build was configured with, so a tree installed
// under any prefix (the Debian package's /usr, or a folder of one's own)
// finds them the same way, and a copy with everything beside the program
// (the build's bin/, a try folder) finds them beside it.
namespace kvr {

enum class InstalledPart {
    Libraries, // the private libraries and the module
    Data,      // the demo container
};

// The installed folder of `part` for programs in `programFolder`, without
// "." or ".." parts.
std::filesystem::path InstalledFolder(const std::filesystem::path& programFolder, InstalledPart part);

// `name` beside the program when it is there; else in the installed folder of
// `part` when it is there; else beside the program, where a message about the
// missing file then points first.
std::filesystem::path BesideOrInstalled(const std::filesystem::path& programFolder, InstalledPart part,
                                        const std::filesystem::path& name);

} // namespace kvr
