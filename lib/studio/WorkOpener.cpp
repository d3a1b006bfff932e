#include "studio/WorkOpener.h"

#include "studio/BaseEntries.h"
#include "studio/StudioError.h"
#include "studio/WorkContent.h"
#include "studio/WorkSaver.h"

#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"

#include <map>
#include <set>
#include <sstream>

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
    explicit Opener(std::string bytes) : container_(RESDATFILE::FromBytes{std::move(bytes)}) {
        if (container_.status != 0) {
            throw StudioError("to nie jest plik zasobów");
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
        // Levels of items left out (phrases with a gap mark, choices) leave
        // gaps, which the content text cannot number.
        NumberLevelsAnew(opened_.work.items);
        return std::move(opened_);
    }

private:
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
        KeepRecording(task.recording1, UnderscoresToSpaces(task.phrase1).ToUtf8());
        if (!IsModuleQuestion(task.question)) {
            KeepRecording(QuestionRecordingFile(task.question), task.question.ToUtf8());
        }
    }

    template <typename Store> void Keep(const AnsiString& name, Store store) {
        std::string bytes = EntryBytes(container_, name);
        if (!bytes.empty()) {
            store(std::move(bytes));
        }
    }

    void KeepRecording(const AnsiString& name, const std::string& spoken) {
        Keep(name, [&](std::string bytes) {
            if (synthesised_.contains(name.LowerCase())) {
                opened_.work.SetSynthesisedRecording(spoken, std::move(bytes));
            } else {
                opened_.work.SetRecording(spoken, std::move(bytes));
            }
        });
    }

    // The lower-case names of the recordings the synthesiser made.
    std::set<AnsiString> SynthesisedNames() {
        std::set<AnsiString> names;
        std::istringstream lines(EntryBytes(container_, kSynthesisedListName));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) {
                names.insert(AnsiString(line).LowerCase());
            }
        }
        return names;
    }

    RESDATFILE container_;
    std::set<AnsiString> synthesised_ = SynthesisedNames();
    OpenedWork opened_;
};

} // namespace

OpenedWork OpenWork(const std::filesystem::path& container) {
    return Opener(container).Open();
}

OpenedWork OpenWorkBytes(std::string container) {
    return Opener(std::move(container)).Open();
}

} // namespace studio
