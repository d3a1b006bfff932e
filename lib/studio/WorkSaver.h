#pragma once

#include "studio/StudioWork.h"

#include "content/ContainerWriter.h"
#include "programs/BoardWarnings.h"

#include <filesystem>
#include <functional>
#include <memory>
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

// A save that takes the work's pictures and recordings as they are made,
// item by item, straight into the file, so that none of them is kept: an
// import of hundreds of photos needs no more memory than one of a few. The
// container is the one SaveWork writes from the same work; a save not
// finished (destroyed first, after an error or a cancel) leaves the old file
// as it was and nothing beside it.
class StreamedSave {
public:
    // Throws StudioError when nothing can be written beside `path`.
    StreamedSave(std::vector<ContainerWriter::Entry> base, const std::filesystem::path& path);
    ~StreamedSave();
    StreamedSave(const StreamedSave&) = delete;
    StreamedSave& operator=(const StreamedSave&) = delete;

    // Writes what the items at these indices of the work need (speaking a
    // recording the work lacks), then drops every picture and recording the
    // work holds. The work's items must not change between the calls.
    // Throws StudioError.
    void AddItems(StudioWork& work, const std::vector<std::size_t>& items);
    // Adds the base entries, writes the container over `path` and runs the
    // resource check on it. Throws StudioError.
    SaveReport Finish(StudioWork& work);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace studio
