// The container reader on arbitrary files: it must never read outside its
// buffers, and every entry it lists must be found by its own name.
#include "FuzzTarget.h"

#include "content/ContainerWriter.h"
#include "content/MemIStream.h"
#include "content/ResDatFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path InputPath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kvr-container-fuzz-" + std::to_string(getpid()) + ".dat");
    return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteInput(data, size);
    RESDATFILE reader(InputPath());
    std::vector<char> bytes;
    for (std::size_t i = 0; i < reader.entries.size(); ++i) {
        const int found = reader.FindEntry(reader.entries[i].name);
        if (found < 0 || reader.entries[static_cast<std::size_t>(found)].name != reader.entries[i].name) {
            std::abort();
        }
        if (reader.entries[i].size < (1 << 20)) {
            reader.ReadEntry(static_cast<int>(i), bytes);
        }
        reader.RecordingLength(static_cast<int>(i));
    }
    if (!reader.entries.empty() && reader.entries[0].size < (1 << 20)) {
        memistream text(reader, reader.entries[0].name);
    }
    return 0;
}

std::vector<std::string> FuzzSeeds() {
    ContainerWriter writer;
    writer.Add("Tavelkor.txt", "PODSTAWOWE\n1. kot\n");
    writer.Add("fot\\kot.jpg"_a, std::string(40, 'j'));
    writer.Add("wav\\pytania\\O_co_dokładnie_chodzi.wav"_a, std::string(44, 'w'));
    ContainerWriter empty;
    return {writer.Bytes(), empty.Bytes(), std::string("\xFF\xFF\xFF\x7F", 4)};
}
