#pragma once

#include "DemoError.h"

#include <filesystem>
#include <string>
#include <vector>

// One line of a list file that says something.
struct ListLine {
    int number = 0; // 1-based, for messages
    std::string text;
};

// The lines of a UTF-8 list file, without blank lines and "#" comments, and
// without a carriage return at a line's end. Throws DemoError when the file
// cannot be read.
std::vector<ListLine> ReadListFile(const std::filesystem::path& path);

// "FILE:LINE: what", the prefix of a message about a line.
std::string Where(const std::filesystem::path& path, int line);
