#pragma once

#include "studio/StudioWork.h"

#include <filesystem>
#include <string>
#include <vector>

namespace studio {

// A container opened as work: every item the studio can write again exactly,
// with the pictures and recordings the container holds for it.
struct OpenedWork {
    StudioWork work;
    // Items the studio shows but cannot write again (structures, choices in
    // the basic set, questions grouped on one sentence, phrases with a gap
    // mark), each as the module describes it, UTF-8. Saving leaves them out.
    std::vector<std::string> notEditable;
};

// The levels of the basic set and of the statements that remain are
// numbered anew, without the gaps the items left out leave. Throws
// StudioError when the container cannot be opened or holds no content text.
OpenedWork OpenWork(const std::filesystem::path& container);
// The same from the container's bytes.
OpenedWork OpenWorkBytes(std::string container);

} // namespace studio
