#pragma once

#include "SimulateOptions.h"

#include <iosfwd>

// kvr-content simulate: a whole training on the container through the data
// module and the settings window (offscreen, never shown), with a scripted
// patient. Writes the JSON lines to `out` and the summary, warnings and
// errors to `err`; the module writes its log as in a real training. Returns
// the exit code: 0, 1 when the container cannot be used, 2 when a --set
// option is refused.
int SimulateContent(const SimulateOptions& options, std::ostream& out, std::ostream& err);
