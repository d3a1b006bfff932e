#include "InstallLayout.h"

#include <system_error>

namespace kvr {

std::filesystem::path InstalledFolder(const std::filesystem::path& programFolder, InstalledPart part) {
    // Set by the build from its install folders (GNUInstallDirs), relative to
    // the programs' folder.
    const char* relative =
        part == InstalledPart::Libraries ? KVR_PROGRAMS_TO_LIBRARIES : KVR_PROGRAMS_TO_DATA;
    return (programFolder / relative).lexically_normal();
}

std::filesystem::path BesideOrInstalled(const std::filesystem::path& programFolder, InstalledPart part,
                                        const std::filesystem::path& name) {
    const std::filesystem::path beside = programFolder / name;
    std::error_code ec;
    if (std::filesystem::exists(beside, ec)) {
        return beside;
    }
    const std::filesystem::path installed = InstalledFolder(programFolder, part) / name;
    return std::filesystem::exists(installed, ec) ? installed : beside;
}

} // namespace kvr
