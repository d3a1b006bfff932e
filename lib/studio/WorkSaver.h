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

// A save stopped before anything was written: by its Progress, or declined
// when asked about what the container would lack.
struct SaveCancelled {};

// Asked before a container that lacks something is written: the resources
// it would lack (the names the module looks for, UTF-8) and whether the
// file it replaces lacks nothing. True writes it all the same.
using ConfirmMissing = std::function<bool(const std::vector<std::string>& missing, bool replacesComplete)>;

// The container's list of the recordings the speech synthesiser made: their
// entry names in code page 1250, one a line. The module never reads it; the
// studio tells by it whose voice a recording is when it opens the container.
inline constexpr const char* kSynthesisedListName = "studio\\synthesised.txt";

// What a save did and what the resource check found on the written file.
struct SaveReport {
    std::vector<std::string> spoken;             // texts espeak-ng spoke at this save, UTF-8
    std::size_t ownRecordings = 0;               // the therapist's recordings in the container
    std::size_t synthesisedRecordings = 0;       // the synthesiser's, those spoken now included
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

// The resource check's names of what the container lacks, UTF-8 (empty:
// nothing), read from its directory alone.
std::vector<std::string> MissingFrom(const ContainerWriter& container);
// Whether the file is a container whose content text loads and which lacks
// nothing.
bool ChecksClean(const std::filesystem::path& path);

// Writes the container beside `path` and renames it over it, so the old file
// stays whole until the new one is complete (a full disk leaves it as it
// was), then runs the resource check on what was written. Throws StudioError.
void WriteContainer(const ContainerWriter& container, const std::filesystem::path& path, SaveReport& report);

// Both, as Save does. A container that would lack something is first shown
// to `confirm`; declined, nothing is written (SaveCancelled). Without
// `confirm` it is written only where it replaces no file that lacks nothing
// (else StudioError).
SaveReport SaveWork(StudioWork& work, const std::vector<ContainerWriter::Entry>& base,
                    const std::filesystem::path& path, const Progress& progress,
                    const ConfirmMissing& confirm = {});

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
    // Adds the content text of the work's items as they are now (those whose
    // media were never added may have gone, the levels numbered anew), the
    // list of the synthesiser's recordings and the base entries, writes the
    // container over `path` and runs the resource check on it. Throws
    // StudioError, also for a container that would lack something where the
    // file it replaces lacks nothing (then nothing is replaced).
    SaveReport Finish(StudioWork& work);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace studio
