// The word list on arbitrary bytes, every word with a picture: a list is
// taken or refused with an ImportError, never anything else, and what it
// takes the module reads back as the same items, one a word of its row.
#include "FuzzTarget.h"
#include "SilentSink.h"

#include "studio/WordListImport.h"
#include "studio/WorkContent.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSink sink;
    kvr::InstallMessageSink(&sink);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    studio::ImportReport report;
    try {
        const studio::WordListRead read = studio::ReadWordList(
            bytes, [](const std::string& word) { return std::filesystem::path(word + ".jpg"); }, false,
            report);
        const studio::WorkContent content(read.items); // throws when one would read back otherwise
        for (const studio::ListRow& row : read.rows) {
            if (row.items.empty() || read.items.at(row.items.front()).word != row.word) {
                std::abort();
            }
        }
        for (std::size_t i = 0; i < read.items.size(); ++i) {
            const std::optional<studio::StudioItem> item = studio::ItemFromTask(content.TaskOf(i));
            if (!item || item->kind != read.items[i].kind) {
                std::abort();
            }
        }
    } catch (const studio::ImportError&) {
    }
    kvr::InstallMessageSink(nullptr);
    return 0;
}
