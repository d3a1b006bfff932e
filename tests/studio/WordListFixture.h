#pragma once

#include "studio/WordListImport.h"

#include "TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace studiotest {

// The six words of the basic set (level 1) in the list; six fruit follow.
extern const std::vector<std::string> kBasicWords;

// A word list of twelve words: six of the basic set at level 1, six fruit,
// two of them with definitions; pictures in two formats (JPEG, PNG),
// recordings at two rates. `rows` are added at its end (line 14 on).
struct WordList {
    explicit WordList(const std::string& rows = "");

    studio::ImportOptions Options() const;
    // The command line of kvr-studio --import for it.
    std::vector<std::string> Args(const std::filesystem::path& out, const std::string& base) const;

    kvrtest::TempDir dir;
    std::filesystem::path list = dir / "lista.csv";
    std::filesystem::path pictures = dir / "obrazki";
    std::filesystem::path recordings = dir / "nagrania";

private:
    void Add(const std::string& word, int n) const;
};

} // namespace studiotest
