// Opening a container or a copy of the work on arbitrary bytes: each is
// opened or refused with a StudioError, never anything else. Every item a
// container opens as the studio's reads back as itself on its own; a copy
// written again reads back the same.
#include "FuzzTarget.h"
#include "SilentSink.h"

#include "studio/StudioError.h"
#include "studio/WorkArchive.h"
#include "studio/WorkContent.h"
#include "studio/WorkOpener.h"

#include <cstdlib>

namespace {

void OpenAsContainer(const std::string& bytes) {
    try {
        const studio::OpenedWork opened = studio::OpenWorkBytes(bytes);
        for (const studio::StudioItem& item : opened.work.items) {
            studio::NeedsAlone(item); // throws when it would not read back as itself
        }
    } catch (const studio::StudioError& error) {
        if (error.item >= 0) {
            std::abort(); // an item taken that the studio cannot write again
        }
    }
}

void OpenAsCopy(const std::string& bytes) {
    studio::ArchivedWork read;
    try {
        read = studio::ReadWorkArchiveBytes(bytes);
    } catch (const studio::StudioError&) {
        return;
    }
    if (studio::ReadWorkArchiveBytes(studio::WorkArchiveBytes(read)) != read) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSink sink;
    kvr::InstallMessageSink(&sink);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    OpenAsContainer(bytes);
    OpenAsCopy(bytes);
    kvr::InstallMessageSink(nullptr);
    return 0;
}
