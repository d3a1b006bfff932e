#include "studio/WorkSaver.h"

#include "studio/RecordingVoice.h"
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
            baseNames_.insert(entry.name.LowerCase());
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

    void AddSynthesisedList() {
        if (!synthesisedNames_.empty()) {
            Add(kSynthesisedListName, synthesisedNames_);
        }
    }

    ContainerWriter Take() { return std::move(writer_); }

private:
    void AddRecording(const ItemNeeds::Recording& recording) {
        if (added_.contains(recording.file.LowerCase())) {
            return;
        }
        switch (VoiceOf(work_, recording, baseNames_)) {
        case Voice::Base:
            return; // added with the base
        case Voice::ToBeSpoken:
            work_.SetSynthesisedRecording(recording.spoken, SpokenRecording(recording.spoken));
            report_.spoken.push_back(recording.spoken);
            [[fallthrough]];
        case Voice::Synthesiser:
            synthesisedNames_ += recording.file.Bytes() + "\n";
            ++report_.synthesisedRecordings;
            break;
        case Voice::Own:
            ++report_.ownRecordings;
            break;
        }
        Add(recording.file, *work_.Recording(recording.spoken));
    }

    StudioWork& work_;
    SaveReport& report_;
    std::map<AnsiString, const ContainerWriter::Entry*> base_;
    std::set<AnsiString> baseNames_;
    std::set<AnsiString> added_;
    std::string synthesisedNames_;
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

// The resource check's lines after its heading, UTF-8; nothing when the
// content text does not load.
std::optional<std::vector<std::string>> CheckLines(RESDATFILE& container, std::vector<QuestSet>& tables) {
    std::vector<AnsiString> pictureList;
    if (container.status != 0 ||
        LoadContentText(container, tables, pictureList, [](const AnsiString&) {}) != 0) {
        return std::nullopt;
    }
    const MissingResources missing = ListMissingResources(container, tables, pictureList);
    std::vector<std::string> lines = Lines(missing.text.ToUtf8());
    return std::vector<std::string>(lines.begin() + 1, lines.end());
}

void CheckWritten(const std::filesystem::path& path, SaveReport& report) {
    RESDATFILE container(path);
    std::vector<QuestSet> tables;
    const std::optional<std::vector<std::string>> missing = CheckLines(container, tables);
    if (!missing) {
        throw StudioError("zapisanego pliku " + path.string() + " nie można odczytać");
    }
    report.missing = *missing;
    report.boardShortfalls = BoardShortfalls(tables, kBoardOfSix);
}

// The name a line of the resource check names: what follows its last tab.
std::string NameOfLine(const std::string& line) {
    const std::size_t tab = line.rfind('\t');
    return tab == std::string::npos ? line : line.substr(tab + 1);
}

void ConfirmOrCancel(const ContainerWriter& container, const std::filesystem::path& path,
                     const ConfirmMissing& confirm) {
    const std::vector<std::string> missing = MissingFrom(container);
    if (missing.empty()) {
        return;
    }
    const bool replacesComplete = std::filesystem::exists(path) && ChecksClean(path);
    if (!confirm && replacesComplete) {
        std::string names;
        for (const std::string& name : missing) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw StudioError("nowemu plikowi brakowałoby: " + names + "; w " + path.string() +
                          " niczego nie brakuje, więc nie został zastąpiony");
    }
    if (confirm && !confirm(missing, replacesComplete)) {
        throw SaveCancelled{};
    }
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
    assembly.AddSynthesisedList();
    return assembly.Take();
}

std::vector<std::string> MissingFrom(const ContainerWriter& container) {
    ContainerWriter directory;
    for (const ContainerWriter::Entry& entry : container.Entries()) {
        // The content text is read; of the rest the check needs the names.
        directory.Add(entry.name, entry.name == kContentTextName ? entry.data : std::string());
    }
    RESDATFILE names(RESDATFILE::FromBytes{directory.Bytes()});
    std::vector<QuestSet> tables;
    std::vector<std::string> missing = CheckLines(names, tables).value_or(std::vector<std::string>{});
    for (std::string& line : missing) {
        line = NameOfLine(line);
    }
    return missing;
}

bool ChecksClean(const std::filesystem::path& path) {
    RESDATFILE container(path);
    std::vector<QuestSet> tables;
    const std::optional<std::vector<std::string>> missing = CheckLines(container, tables);
    return missing && missing->empty();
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
                    const std::filesystem::path& path, const Progress& progress,
                    const ConfirmMissing& confirm) {
    SaveReport report;
    const ContainerWriter container = BuildContainer(work, base, progress, report);
    if (progress.cancelled && progress.cancelled()) {
        throw SaveCancelled{};
    }
    ConfirmOrCancel(container, path, confirm);
    WriteContainer(container, path, report);
    return report;
}

} // namespace studio
