#pragma once

#include "studio/StudioWork.h"

#include <filesystem>

namespace studio {

// The open work kept in one file, whatever state it is in (items the content
// could not take yet included): a container holding the items as JSON
// ("studio\work.json") and every picture and recording of the work, with the
// container the work is saved in (empty for a new work) and whether it holds
// changes not saved there. Written beside the
// path and renamed over it, like a container. Throws StudioError.
struct ArchivedWork {
    StudioWork work;
    std::filesystem::path file;
    bool unsaved = false; // the work holds changes its file does not

    bool operator==(const ArchivedWork&) const = default;
};

void WriteWorkArchive(const ArchivedWork& archived, const std::filesystem::path& path);
// The archive's bytes, as written.
std::string WorkArchiveBytes(const ArchivedWork& archived);
// Throws StudioError when the file is no work archive, or a damaged one.
ArchivedWork ReadWorkArchive(const std::filesystem::path& path);
// The same from the archive's bytes.
ArchivedWork ReadWorkArchiveBytes(std::string bytes);

} // namespace studio
