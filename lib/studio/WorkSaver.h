#pragma once

#include "studio/StudioWork.h"

#include "content/ContainerWriter.h"
#include "programs/BoardWarnings.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace studio {

// How a long save reports and is stopped: `step` after each item (done,
// total); `cancelled` asked as often, true ends the save before anything is
// written.
struct Progress {
    std::function<void(std::size_t done, std::size_t total)> step;
    std::function<bool()> cancelled;
};

// A save stopped by its Progress before anything was written.
struct SaveCancelled {};

// What a save did and what the resource check found on the written file.
struct SaveReport {
    std::vector<std::string> spoken;             // texts espeak-ng spoke, UTF-8
    std::vector<std::string> missing;            // the resource check's lines, UTF-8 (empty: nothing missing)
    std::vector<BoardShortfall> boardShortfalls; // levels that cannot fill a board of six
};

// The container of the work: its content text, every picture and recording
// its items need, and the base entries (BaseEntries) for what a training
// needs besides. A recording the work lacks is taken from the base when the
// base has it under that name, else spoken by espeak-ng and kept in the
// work (so the next save need not speak it again). Throws StudioError for
// work the content cannot hold, SaveCancelled when cancelled.
ContainerWriter BuildContainer(StudioWork& work, const std::vector<ContainerWriter::Entry>& base,
                               const Progress& progress, SaveReport& report);

// Writes the container beside `path` and renames it over it, so the old file
// stays whole until the new one is complete (a full disk leaves it as it
// was), then runs the resource check on what was written. Throws StudioError.
void WriteContainer(const ContainerWriter& container, const std::filesystem::path& path, SaveReport& report);

// Both, as Save does.
SaveReport SaveWork(StudioWork& work, const std::vector<ContainerWriter::Entry>& base,
                    const std::filesystem::path& path, const Progress& progress);

} // namespace studio
