#pragma once

#include <filesystem>
#include <functional>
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

// The same, but the tool is killed (SIGKILL, exit code -1) as soon as
// `killWhen` says so; it is asked every few milliseconds while the tool runs.
ToolResult RunToolUntil(const std::string& tool, const std::vector<std::string>& args,
                        const std::function<bool()>& killWhen);

} // namespace kvrtest
