#include "studio/WorkSaver.h"

#include "studio/Speech.h"
#include "studio/StudioError.h"
#include "studio/WorkContent.h"

#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"
#include "programs/BoardWarnings.h"

#include <set>
#include <sstream>

namespace studio {
namespace {

constexpr int kBoardOfSix = 6;

class Assembly {
public:
    Assembly(StudioWork& work, const std::vector<ContainerWriter::Entry>& base, SaveReport& report)
        : work_(work), report_(report) {
        for (const ContainerWriter::Entry& entry : base) {
            base_.emplace(entry.name.LowerCase(), &entry);
        }
    }

    void Add(const AnsiString& name, std::string data) {
        if (added_.insert(name.LowerCase()).second) {
            writer_.Add(name, std::move(data));
        }
    }

    void AddItem(const ItemNeeds& needs) {
        for (const ItemNeeds::Picture& picture : needs.pictures) {
            if (const std::string* jpeg = work_.Picture(picture.name)) {
                Add(picture.file, *jpeg);
            }
        }
        for (const ItemNeeds::Recording& recording : needs.recordings) {
            AddRecording(recording);
        }
    }

    void AddBase() {
        for (const auto& [name, entry] : base_) {
            if (added_.insert(name).second) {
                writer_.Add(entry->name, entry->data, entry->type);
            }
        }
    }

    ContainerWriter Take() { return std::move(writer_); }

private:
    void AddRecording(const ItemNeeds::Recording& recording) {
        if (added_.contains(recording.file.LowerCase())) {
            return;
        }
        if (const std::string* wav = work_.Recording(recording.spoken);
            wav != nullptr && !recording.spoken.empty()) {
            Add(recording.file, *wav);
            return;
        }
        if (base_.contains(recording.file.LowerCase()) || recording.spoken.empty()) {
            return; // the base's, added with the base
        }
        work_.SetRecording(recording.spoken, SpokenRecording(recording.spoken));
        report_.spoken.push_back(recording.spoken);
        Add(recording.file, *work_.Recording(recording.spoken));
    }

    StudioWork& work_;
    SaveReport& report_;
    std::map<AnsiString, const ContainerWriter::Entry*> base_;
    std::set<AnsiString> added_;
    ContainerWriter writer_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void CheckWritten(const std::filesystem::path& path, SaveReport& report) {
    RESDATFILE container(path);
    std::vector<QuestSet> tables;
    std::vector<AnsiString> pictureList;
    if (container.status != 0 ||
        LoadContentText(container, tables, pictureList, [](const AnsiString&) {}) != 0) {
        throw StudioError("zapisanego pliku " + path.string() + " nie można odczytać");
    }
    const MissingResources missing = ListMissingResources(container, tables, pictureList);
    report.missing.clear();
    if (missing.count > 0) {
        std::vector<std::string> lines = Lines(missing.text.ToUtf8());
        report.missing.assign(lines.begin() + 1, lines.end());
    }
    report.boardShortfalls = BoardShortfalls(tables, kBoardOfSix);
}

} // namespace

ContainerWriter BuildContainer(StudioWork& work, const std::vector<ContainerWriter::Entry>& base,
                               const Progress& progress, SaveReport& report) {
    const WorkContent content(work.items);
    Assembly assembly(work, base, report);
    assembly.Add(kContentTextName, content.Text().cp1250);
    for (std::size_t i = 0; i < work.items.size(); ++i) {
        if (progress.cancelled && progress.cancelled()) {
            throw SaveCancelled{};
        }
        assembly.AddItem(content.NeedsOf(i));
        if (progress.step) {
            progress.step(i + 1, work.items.size());
        }
    }
    assembly.AddBase();
    return assembly.Take();
}

void WriteContainer(const ContainerWriter& container, const std::filesystem::path& path, SaveReport& report) {
    try {
        container.WriteTo(path);
    } catch (const ContainerError& error) {
        throw StudioError("nie można zapisać pliku " + path.string() + " (" + error.what() +
                          "); poprzedni plik pozostał nienaruszony");
    }
    CheckWritten(path, report);
}

SaveReport SaveWork(StudioWork& work, const std::vector<ContainerWriter::Entry>& base,
                    const std::filesystem::path& path, const Progress& progress) {
    SaveReport report;
    const ContainerWriter container = BuildContainer(work, base, progress, report);
    if (progress.cancelled && progress.cancelled()) {
        throw SaveCancelled{};
    }
    WriteContainer(container, path, report);
    return report;
}

} // namespace studio
