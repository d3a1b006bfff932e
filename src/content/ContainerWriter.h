#pragma once

#include "platform/core/AnsiString.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds a resource container: the entry count, one record per entry, then
// the entries' bytes one after another. Used by the packing tool and by every
// test that needs a fixture container.
class ContainerWriter {
public:
    struct Entry {
        AnsiString name; // cp1250, "\" as separator
        std::string data;
        unsigned char type = 255; // 255: from the name's extension when read
    };

    void Add(AnsiString name, std::string data, unsigned char type = 255);
    const std::vector<Entry>& Entries() const { return entries_; }
    // Bytes of the count and all records.
    std::int64_t DirectorySize() const;

    // The whole file. Throws ContainerError when the directory would not fit
    // in the reader's first 262,144 bytes or the file would pass 2 GiB.
    std::string Bytes() const;
    // Writes to a temporary file beside `path` and renames it, so a failure
    // never leaves a partial container. Throws ContainerError.
    void WriteTo(const std::filesystem::path& path) const;

private:
    std::vector<Entry> entries_;
};
