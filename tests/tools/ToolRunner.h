#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvrtest {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a built tool with arguments (no shell), capturing both streams.
ToolResult RunTool(const std::string& tool, const std::vector<std::string>& args);

} // namespace kvrtest
