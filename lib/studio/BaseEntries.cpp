#include "studio/BaseEntries.h"

#include "studio/StudioError.h"

#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"
#include "platform/core/Cp1250.h"
#include "taskmodel/TaskText.h"

#include <set>

namespace studio {
namespace {

// The lower-case names of what the items of the container use alone.
std::set<AnsiString> ItemNames(RESDATFILE& container) {
    std::vector<QuestSet> tables;
    std::vector<AnsiString> pictureList;
    if (LoadContentText(container, tables, pictureList, [](const AnsiString&) {}) != 0) {
        throw StudioError("plik " + container.fileName.string() + " nie zawiera tekstu zasobów " +
                          kContentTextName);
    }
    std::set<AnsiString> names = {AnsiString(kContentTextName).LowerCase()};
    for (const AnsiString& picture : pictureList) {
        names.insert(picture.LowerCase());
    }
    for (const QuestSet& set : tables) {
        for (const QuestTopic& topic : set) {
            for (const SngQuest& task : topic) {
                names.insert(task.recording1.LowerCase());
                names.insert(task.recording2.LowerCase());
                if (!IsModuleQuestion(task.question)) {
                    names.insert(QuestionRecordingFile(task.question).LowerCase());
                }
            }
        }
    }
    return names;
}

} // namespace

bool IsModuleQuestion(const AnsiString& question) {
    for (const unsigned char kind : {static_cast<unsigned char>(1), static_cast<unsigned char>(4)}) {
        for (const char* picture : {"kot", "pani"}) {
            SngQuest task;
            task.kind = kind;
            task.pictureNames = {picture};
            if (QuestionText(task) == question) {
                return true;
            }
        }
    }
    return false;
}

std::vector<ContainerWriter::Entry> BaseEntries(const std::filesystem::path& path) {
    RESDATFILE container(path);
    if (container.status != 0) {
        throw StudioError("nie można otworzyć pliku zasobów " + path.string());
    }
    const std::set<AnsiString> itemNames = ItemNames(container);
    std::vector<ContainerWriter::Entry> base;
    for (std::size_t i = 0; i < container.entries.size(); ++i) {
        const FILEENTRY& entry = container.entries[i];
        std::vector<char> bytes;
        // The studio's own entries describe the container's items.
        if (itemNames.contains(entry.name) || entry.name.Bytes().starts_with("studio\\")) {
            continue;
        }
        if (!container.ReadEntry(static_cast<int>(i), bytes)) {
            throw StudioError("plik zasobów " + path.string() + " jest uszkodzony (" + entry.name.ToUtf8() +
                              ")");
        }
        base.push_back({entry.name, std::string(bytes.begin(), bytes.end()), entry.type});
    }
    return base;
}

} // namespace studio
