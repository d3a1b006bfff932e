#pragma once

#include "studio/StudioWork.h"

#include <filesystem>

namespace studio {

// The open work kept in one file, whatever state it is in (items the content
// could not take yet included): a container holding the items as JSON
// ("studio\work.json") and every picture and recording of the work. Written
// beside the path and renamed over it, like a container. Throws StudioError.
void WriteWorkArchive(const StudioWork& work, const std::filesystem::path& path);
// Throws StudioError when the file is no work archive.
StudioWork ReadWorkArchive(const std::filesystem::path& path);

} // namespace studio
