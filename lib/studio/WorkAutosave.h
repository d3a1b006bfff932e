#pragma once

#include "studio/WorkArchive.h"

#include <QLockFile>

#include <filesystem>
#include <memory>
#include <optional>

namespace studio {

// The copy of the open work that a studio keeps in a folder of the program's
// data folder, one file a work: a work saved in a container is copied under a
// name made from the container's path, a new work under a name of its own.
// A studio holds the copy it writes (a lock file beside it), so two studios
// on one account never write one copy: a second studio on the same container
// keeps a copy of its own.
class WorkAutosave {
public:
    explicit WorkAutosave(std::filesystem::path folder);

    // Takes the copy for the work in `workFile` (empty: a new work), giving
    // up the one held before. The copy already there, when no other studio
    // holds it and it holds changes `workFile` does not (it is newer and
    // was written with changes not saved).
    std::optional<ArchivedWork> TakeFor(const std::filesystem::path& workFile);
    // Takes the newest copy that no other studio holds, when there is one;
    // else takes none.
    std::optional<ArchivedWork> TakeNewest();
    // Takes the copy for the work now saved in `workFile`, removing the one
    // held before, whose work the file now holds.
    void MoveTo(const std::filesystem::path& workFile);

    // Writes the work into the copy held (a copy of its own when none is);
    // a new work without items leaves no copy. Throws StudioError.
    void Write(const ArchivedWork& archived);

    // The file of the copy held; empty when none.
    const std::filesystem::path& Path() const { return path_; }

private:
    bool Hold(const std::filesystem::path& path);
    std::filesystem::path NewWorkPath() const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace studio
