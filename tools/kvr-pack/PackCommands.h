#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// The subcommands of kvr-pack. Each returns the process exit code and writes
// its report to `out` and its errors to `err`.
int CreateContainer(const std::filesystem::path& output, const std::filesystem::path& folder,
                    std::ostream& err);
int ListContainer(const std::filesystem::path& container, std::ostream& out, std::ostream& err);
int ExtractContainer(const std::filesystem::path& container, const std::filesystem::path& folder,
                     const std::vector<std::string>& names, std::ostream& out, std::ostream& err);
