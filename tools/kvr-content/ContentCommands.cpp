#include "ContentCommands.h"

#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"
#include "platform/core/Json.h"

#include <ostream>

namespace fs = std::filesystem;

namespace {

// The content tables of a container, loaded with the module's own loader.
// Its log lines are dropped: a tool never writes into the user's log.
struct LoadedContent {
    explicit LoadedContent(const fs::path& path) : container(path) {}
    RESDATFILE container;
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
};

bool Load(LoadedContent& content, std::ostream& err) {
    if (content.container.status != 0) {
        err << "kvr-content: cannot open " << content.container.fileName.string() << "\n";
        return false;
    }
    const ContentLog dropLines = [](const AnsiString&) {};
    if (LoadContentText(content.container, content.questSets, content.pictureList, dropLines) != 0) {
        err << "kvr-content: " << content.container.fileName.string() << " holds no content text \""
            << kContentTextName << "\"\n";
        return false;
    }
    return true;
}

std::string ItemJson(const SngQuest& item, std::size_t type, std::size_t topic, std::size_t index) {
    return JsonText({{"type", type},
                     {"topic", topic},
                     {"index", index},
                     {"level", item.level},
                     {"kind", item.kind},
                     {"continues", item.continues},
                     {"correctPosition", item.correctPosition},
                     {"pictureNames", item.pictureNames},
                     {"pictureFiles", item.pictureFiles},
                     {"captionWords", item.captionWords},
                     {"presentationWords", item.presentationWords},
                     {"phrase1", item.phrase1},
                     {"phrase2", item.phrase2},
                     {"question", item.question},
                     {"recording1", item.recording1},
                     {"recording2", item.recording2},
                     {"pauseRecording", item.pauseRecording},
                     {"highlight", item.highlight},
                     {"describe", item.Describe()}});
}

} // namespace

int DumpContent(const fs::path& container, std::ostream& out, std::ostream& err) {
    LoadedContent content(container);
    if (!Load(content, err)) {
        return 1;
    }
    for (std::size_t type = 0; type < content.questSets.size(); ++type) {
        const QuestSet& set = content.questSets[type];
        for (std::size_t topic = 0; topic < set.size(); ++topic) {
            for (std::size_t index = 0; index < set[topic].size(); ++index) {
                out << ItemJson(set[topic][index], type, topic, index) << '\n';
            }
        }
    }
    return 0;
}

int CheckContent(const fs::path& container, std::ostream& out, std::ostream& err) {
    LoadedContent content(container);
    if (!Load(content, err)) {
        return 1;
    }
    const MissingResources missing =
        ListMissingResources(content.container, content.questSets, content.pictureList);
    out << missing.text.ToUtf8() << '\n';
    return missing.count > 0 ? 3 : 0;
}
