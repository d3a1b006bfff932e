// The container reader on arbitrary files: it must never read outside its
// buffers, and every entry it lists must be found by its own name.
#include "FuzzTarget.h"

#include "content/MemIStream.h"
#include "content/ResDatFile.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RESDATFILE reader(RESDATFILE::FromBytes{std::string(reinterpret_cast<const char*>(data), size)});
    std::vector<char> bytes;
    for (std::size_t i = 0; i < reader.entries.size(); ++i) {
        const int found = reader.FindEntry(reader.entries[i].name);
        if (found < 0 || reader.entries[static_cast<std::size_t>(found)].name != reader.entries[i].name) {
            std::abort();
        }
        reader.ReadEntry(static_cast<int>(i), bytes);
        reader.RecordingLength(static_cast<int>(i));
    }
    if (!reader.entries.empty()) {
        memistream text(reader, reader.entries[0].name);
    }
    return 0;
}
