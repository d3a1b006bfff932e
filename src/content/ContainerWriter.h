#pragma once

#include "platform/core/AnsiString.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One record of a container's directory: an entry's name, type and the size
// of its bytes.
struct ContainerRecord {
    AnsiString name; // cp1250, "\" as separator
    std::int64_t size = 0;
    unsigned char type = 255; // 255: from the name's extension when read
};

// The entry count and the records of a container whose entries' bytes follow
// the directory one after another, in the records' order. Throws
// ContainerError when the directory would not fit in the reader's first
// 262,144 bytes or the file would pass 2 GiB.
std::string ContainerDirectory(const std::vector<ContainerRecord>& records);

// Writes a file through a temporary file beside `path` (`path` + ".partial",
// made exclusively) and renames it over `path`, so a failure never leaves a
// partial file: `write` puts the bytes into the open descriptor and says
// whether all were written. Throws ContainerError.
void WriteReplacing(const std::filesystem::path& path, const std::function<bool(int fd)>& write);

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
