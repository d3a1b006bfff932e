#pragma once

#include <charconv>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The tools' command lines: a subcommand name followed by its arguments.
struct Subcommand {
    const char* name;
    std::size_t minArgs; // arguments after the name
    std::size_t maxArgs;
    std::function<int(const std::vector<std::string>& args)> run;
};

inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// Prints "TOOL: bad arguments; see TOOL --help" to standard error; returns 1.
int BadArguments(const char* tool);

// Runs the subcommand the arguments name and returns its exit code. "--help",
// "-h" and "help" print `help`; no subcommand, an unknown one or a wrong
// number of arguments give BadArguments.
int RunSubcommand(const char* tool, const char* help, const std::vector<Subcommand>& commands, int argc,
                  char** argv);

// A whole argument as a number (no sign for unsigned types, nothing after it).
template <typename Number> bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && ptr == end;
}
