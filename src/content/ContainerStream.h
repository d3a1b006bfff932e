#pragma once

#include "content/ContainerWriter.h"

#include <filesystem>
#include <string_view>
#include <vector>

// Writes a resource container entry by entry, keeping only its directory in
// memory: each entry's bytes go at once to a spool file beside the
// container (`path` + ".spool", made exclusively), and Finish
// writes the directory followed by the spool's bytes through a temporary file
// renamed over `path`. The container is the one ContainerWriter would write
// from the same entries; a stream not finished leaves nothing behind.
class ContainerStream {
public:
    // Throws ContainerError when the spool cannot be made.
    explicit ContainerStream(std::filesystem::path path);
    ~ContainerStream();
    ContainerStream(const ContainerStream&) = delete;
    ContainerStream& operator=(const ContainerStream&) = delete;

    // Throws ContainerError when the bytes cannot be written.
    void Add(AnsiString name, std::string_view data, unsigned char type = 255);
    // Throws ContainerError as ContainerWriter::WriteTo does. Nothing can be
    // added after it.
    void Finish();

private:
    void RemoveSpool();

    std::filesystem::path path_;
    std::filesystem::path spoolPath_;
    int spool_ = -1;
    std::vector<ContainerRecord> records_;
};
