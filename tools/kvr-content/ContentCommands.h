#pragma once

#include <filesystem>
#include <iosfwd>

// The subcommands of kvr-content. Each returns the process exit code and
// writes its report to `out` and its errors to `err`; notices raised while
// the content loads go through the message service.
int DumpContent(const std::filesystem::path& container, std::ostream& out, std::ostream& err);
int CheckContent(const std::filesystem::path& container, std::ostream& out, std::ostream& err);
