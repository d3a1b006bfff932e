#pragma once

#include "content/ContainerWriter.h"

#include <filesystem>
#include <vector>

namespace studio {

// Everything of a container that a training needs besides its items: the
// instruction, feedback, time-out and pause recordings, the silence, the
// true/false pictures, the control bar's and the clock's bitmaps, and the
// recordings of the module's own questions. That is every entry but the
// content text and what only its items use (their pictures, their
// recordings and the recordings of questions of their own). Throws
// StudioError when the container cannot be opened or holds no content text.
std::vector<ContainerWriter::Entry> BaseEntries(const std::filesystem::path& container);

// The questions the module asks when an item names none.
bool IsModuleQuestion(const AnsiString& question);

} // namespace studio
