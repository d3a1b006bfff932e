#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// How a recording is made: the arguments of the speech script after the
// output file ("say", TEXT; "tone", high or low, TEXT; "silence", SECONDS).
using RecordingHow = std::vector<std::string>;

// The recordings the module plays by fixed names: container name (UTF-8, "\"
// between folders) to how it is made. Each line is NAME and the script's
// arguments, separated by tabs. Throws DemoError naming the line of an entry
// without arguments or a repeated one.
std::map<std::string, RecordingHow> ReadRecordingList(const std::filesystem::path& path);
