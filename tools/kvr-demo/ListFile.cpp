/*
 * Reads the line-based lists of the demo content for the picture and recording parsers, which
 * split the lines themselves and use Where to prefix their errors.
 */
#include "ListFile.h"

#include <fstream>

std::vector<ListLine> ReadListFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DemoError("cannot read " + path.string());
    }
    std::vector<ListLine> lines;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Counted before any line is skipped, so the numbers match the file.
        ++number;
        if (text.ends_with('\r')) {
            text.pop_back();
        }
        // Only a "#" in the first column starts a comment.
        if (text.find_first_not_of(" \t") == std::string::npos || text.starts_with('#')) {
            continue;
        }
        lines.push_back({number, text});
    }
    return lines;
}

std::string Where(const std::filesystem::path& path, int line) {
    return path.filename().string() + ":" + std::to_string(line) + ": ";
}
