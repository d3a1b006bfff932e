// The content-text parser on arbitrary text: no read past a line or its
// words, whatever the markers, numbers and sections.
#include "FuzzTarget.h"

#include "content/ContainerWriter.h"
#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "platform/MessageService.h"

#include <filesystem>
#include <unistd.h>

namespace {

// Notices are expected on bad text; they are dropped here.
class SilentSink final : public MessageSink {
public:
    void Show(const MessageRecord&) override {}
};

std::filesystem::path ContainerPath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kvr-content-fuzz-" + std::to_string(getpid()) + ".dat");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSink sink;
    kvr::InstallMessageSink(&sink);
    ContainerWriter writer;
    writer.Add("Tavelkor.txt", std::string(reinterpret_cast<const char*>(data), size));
    writer.WriteTo(ContainerPath());
    RESDATFILE container(ContainerPath());
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
    LoadContentText(container, questSets, pictureList, [](const AnsiString&) {});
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

std::vector<std::string> FuzzSeeds() {
    return {
        AnsiString::FromUtf8("PODSTAWOWE\n1. kot\n2. duży # mały 2. $duży_dom $mały_dom *duży ?Który\n"
                             "słowa DOM\n1a. stół\n1b. (mały) stół\n1. krzesło…\n")
            .Bytes(),
        AnsiString::FromUtf8(
            "zdania JEDZENIE\nchleb # bułka 1. Jem <b>chleb</b> rano.\n"
            "prawda-fałsz\n1. Kot szczeka.\n~\n2. Pies szczeka.\nSTRUKTURY\n\n1. a # b 1. *x) y\n")
            .Bytes(),
        std::string(1200, 'x') + "\n" + std::string(60, ' ') + "1. " + std::string(120, 'w'),
    };
}
