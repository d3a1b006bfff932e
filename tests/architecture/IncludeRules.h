#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The include rules of the map (docs/ARCHITECTURE.md): for each source folder,
// the project folders its includes may reach and the libraries it may know.
namespace kvrarch {

struct FolderRule {
    std::string folder; // relative to the tree, "/"-separated: "src/platform/core"
    std::set<std::string> mayInclude;
    bool qt = false;
    bool sdl = false;
    bool sql = false;
};

// Reads the table between the map's "include-rules" markers. Throws
// std::runtime_error naming the line of a row it cannot read, or when the
// markers are missing.
std::vector<FolderRule> ParseIncludeRules(const std::string& markdown);

// One include that breaks the rules, or a file that no rule covers.
struct Violation {
    std::string file; // relative to the tree
    int line = 0;
    std::string include; // as written, with its <> or ""
    std::string reason;
};

// Checks every .cpp and .h file below the tree's src/, lib/, apps/ and tools/.
std::vector<Violation> CheckIncludes(const std::filesystem::path& tree, const std::vector<FolderRule>& rules);

std::string Describe(const Violation& violation);

} // namespace kvrarch
