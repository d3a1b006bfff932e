#include "studio/WorkOpener.h"

#include "studio/BaseEntries.h"
#include "studio/StudioError.h"
#include "studio/WorkContent.h"

#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"

#include <map>

namespace studio {
namespace {

std::string EntryBytes(RESDATFILE& container, const AnsiString& name) {
    std::vector<char> bytes;
    const int index = container.FindEntry(name);
    if (index < 0 || !container.ReadEntry(index, bytes)) {
        return {};
    }
    return {bytes.begin(), bytes.end()};
}

class Opener {
public:
    explicit Opener(const std::filesystem::path& path) : container_(path) {
        if (container_.status != 0) {
            throw StudioError("nie można otworzyć pliku zasobów " + path.string());
        }
    }

    OpenedWork Open() {
        std::vector<QuestSet> tables;
        std::vector<AnsiString> pictureList;
        ParseContentText(EntryBytes(container_, kContentTextName), tables, pictureList);
        if (container_.FindEntry(kContentTextName) < 0) {
            throw StudioError("plik " + container_.fileName.string() + " nie zawiera tekstu zasobów " +
                              kContentTextName);
        }
        for (const QuestSet& set : tables) {
            for (const QuestTopic& topic : set) {
                for (const SngQuest& task : topic) {
                    Take(task);
                }
            }
        }
        CloseLevelGaps();
        return std::move(opened_);
    }

private:
    // Levels of items left out (phrases with a gap mark, choices) leave
    // gaps, which the content text cannot number: the levels that remain
    // move down to close them.
    void CloseLevelGaps() {
        for (const ItemKind kind : {ItemKind::BasicWord, ItemKind::TrueFalse}) {
            std::map<int, int> renumbered;
            for (const StudioItem& item : opened_.work.items) {
                if (item.kind == kind) {
                    renumbered.emplace(item.level, 0);
                }
            }
            int next = 0;
            for (auto& [level, newLevel] : renumbered) {
                newLevel = ++next;
            }
            for (StudioItem& item : opened_.work.items) {
                if (item.kind == kind) {
                    item.level = renumbered[item.level];
                }
            }
        }
    }

    void Take(const SngQuest& task) {
        std::optional<StudioItem> item = ItemFromTask(task);
        if (!item) {
            opened_.notEditable.push_back(task.Describe().ToUtf8());
            return;
        }
        opened_.work.items.push_back(*item);
        const std::vector<std::string> names = PictureNamesOf(*item);
        for (std::size_t i = 0; i < names.size() && i < task.pictureFiles.size(); ++i) {
            Keep(task.pictureFiles[i],
                 [&](std::string bytes) { opened_.work.SetPicture(names[i], std::move(bytes)); });
        }
        const std::string phrase = UnderscoresToSpaces(task.phrase1).ToUtf8();
        Keep(task.recording1,
             [&](std::string bytes) { opened_.work.SetRecording(phrase, std::move(bytes)); });
        if (!IsModuleQuestion(task.question)) {
            const std::string question = task.question.ToUtf8();
            Keep(QuestionRecordingFile(task.question),
                 [&](std::string bytes) { opened_.work.SetRecording(question, std::move(bytes)); });
        }
    }

    template <typename Store> void Keep(const AnsiString& name, Store store) {
        std::string bytes = EntryBytes(container_, name);
        if (!bytes.empty()) {
            store(std::move(bytes));
        }
    }

    RESDATFILE container_;
    OpenedWork opened_;
};

} // namespace

OpenedWork OpenWork(const std::filesystem::path& container) {
    return Opener(container).Open();
}

} // namespace studio
