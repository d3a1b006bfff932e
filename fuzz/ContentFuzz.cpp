// The content-text parser on arbitrary text: no read past a line or its
// words, whatever the markers, numbers and sections.
#include "FuzzTarget.h"
#include "SilentSink.h"

#include "content/ContentLoader.h"

#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSink sink;
    kvr::InstallMessageSink(&sink);
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
    ParseContentText(std::string_view(reinterpret_cast<const char*>(data), size), questSets, pictureList,
                     [](const AnsiString&) {});
    for (const QuestSet& set : questSets) {
        for (const QuestTopic& topic : set) {
            for (const SngQuest& item : topic) {
                item.Describe();
            }
        }
    }
    kvr::InstallMessageSink(nullptr);
    return 0;
}
