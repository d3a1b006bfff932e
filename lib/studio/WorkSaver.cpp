#include "studio/WorkSaver.h"

#include "studio/RecordingVoice.h"
#include "studio/Speech.h"
#include "studio/StudioError.h"
#include "studio/WorkContent.h"

#include "content/ContainerStream.h"
#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"
#include "programs/BoardWarnings.h"

#include <optional>
#include <set>
#include <sstream>

namespace studio {
namespace {

constexpr int kBoardOfSix = 6;

// Where an assembly puts each entry.
using EntrySink = std::function<void(AnsiString name, std::string data, unsigned char type)>;

class Assembly {
public:
    Assembly(const std::vector<ContainerWriter::Entry>& base, SaveReport& report, EntrySink sink)
        : report_(report), sink_(std::move(sink)) {
        for (const ContainerWriter::Entry& entry : base) {
            base_.emplace(entry.name.LowerCase(), &entry);
            baseNames_.insert(entry.name.LowerCase());
        }
    }

    void Add(const AnsiString& name, std::string data) {
        if (added_.insert(name.LowerCase()).second) {
            sink_(name, std::move(data), 255);
        }
    }

    void AddItem(StudioWork& work, const ItemNeeds& needs) {
        for (const ItemNeeds::Picture& picture : needs.pictures) {
            if (const std::string* jpeg = work.Picture(picture.name)) {
                Add(picture.file, *jpeg);
            }
        }
        for (const ItemNeeds::Recording& recording : needs.recordings) {
            AddRecording(work, recording);
        }
    }

    void AddBase() {
        for (const auto& [name, entry] : base_) {
            if (added_.insert(name).second) {
                sink_(entry->name, entry->data, entry->type);
            }
        }
    }

    void AddSynthesisedList() {
        if (!synthesisedNames_.empty()) {
            Add(kSynthesisedListName, synthesisedNames_);
        }
    }

    // The lower-case names of every entry added.
    const std::set<AnsiString>& Added() const { return added_; }

private:
    void AddRecording(StudioWork& work, const ItemNeeds::Recording& recording) {
        if (added_.contains(recording.file.LowerCase())) {
            return;
        }
        switch (VoiceOf(work, recording, baseNames_)) {
        case Voice::Base:
            return; // added with the base
        case Voice::ToBeSpoken:
            work.SetSynthesisedRecording(recording.spoken, SpokenRecording(recording.spoken));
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
        Add(recording.file, *work.Recording(recording.spoken));
    }

    SaveReport& report_;
    EntrySink sink_;
    std::map<AnsiString, const ContainerWriter::Entry*> base_;
    std::set<AnsiString> baseNames_;
    std::set<AnsiString> added_;
    std::string synthesisedNames_;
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

// The resource check on a container that holds these entries: the content
// text is read, of the rest the names are enough.
std::vector<std::string> MissingFromNames(const std::set<AnsiString>& names, const std::string& contentText) {
    ContainerWriter directory;
    directory.Add(kContentTextName, contentText);
    for (const AnsiString& name : names) {
        if (name != AnsiString(kContentTextName).LowerCase()) {
            directory.Add(name, std::string());
        }
    }
    RESDATFILE container(RESDATFILE::FromBytes{directory.Bytes()});
    std::vector<QuestSet> tables;
    std::vector<std::string> missing = CheckLines(container, tables).value_or(std::vector<std::string>{});
    for (std::string& line : missing) {
        line = NameOfLine(line);
    }
    return missing;
}

// Whether a container that lacks `missing` may replace `path`: asked of
// `confirm`; without it, only where the file there does not lack nothing.
void ConfirmOrCancel(const std::vector<std::string>& missing, const std::filesystem::path& path,
                     const ConfirmMissing& confirm) {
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
    ContainerWriter writer;
    Assembly assembly(base, report, [&writer](AnsiString name, std::string data, unsigned char type) {
        writer.Add(std::move(name), std::move(data), type);
    });
    for (std::size_t i = 0; i < work.items.size(); ++i) {
        if (progress.cancelled && progress.cancelled()) {
            throw SaveCancelled{};
        }
        assembly.AddItem(work, content.NeedsOf(i));
        if (progress.step) {
            progress.step(i + 1, work.items.size());
        }
    }
    // In the order a streamed save writes them, which knows the items only
    // at its end: the same work makes the same file either way.
    assembly.Add(kContentTextName, content.Text().cp1250);
    assembly.AddSynthesisedList();
    assembly.AddBase();
    return writer;
}

std::vector<std::string> MissingFrom(const ContainerWriter& container) {
    std::set<AnsiString> names;
    std::string contentText;
    for (const ContainerWriter::Entry& entry : container.Entries()) {
        names.insert(entry.name.LowerCase());
        if (entry.name == kContentTextName) {
            contentText = entry.data;
        }
    }
    return MissingFromNames(names, contentText);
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
    ConfirmOrCancel(MissingFrom(container), path, confirm);
    WriteContainer(container, path, report);
    return report;
}

struct StreamedSave::State {
    State(std::vector<ContainerWriter::Entry> entries, const std::filesystem::path& to)
        : base(std::move(entries)), path(to), stream(to),
          assembly(base, report, [this](AnsiString name, std::string data, unsigned char type) {
              stream.Add(std::move(name), data, type);
          }) {}

    // The work's content as the items stood when the first were added: the
    // names of what they need.
    const WorkContent& Content(const StudioWork& work) {
        if (!content) {
            content.emplace(work.items);
        }
        return *content;
    }

    std::vector<ContainerWriter::Entry> base;
    std::filesystem::path path;
    SaveReport report;
    ContainerStream stream;
    Assembly assembly;
    std::optional<WorkContent> content;
};

StreamedSave::StreamedSave(std::vector<ContainerWriter::Entry> base, const std::filesystem::path& path) {
    try {
        state_ = std::make_unique<State>(std::move(base), path);
    } catch (const ContainerError& error) {
        throw StudioError("nie można zapisać pliku " + path.string() + " (" + error.what() + ")");
    }
}

StreamedSave::~StreamedSave() = default;

void StreamedSave::AddItems(StudioWork& work, const std::vector<std::size_t>& items) {
    const WorkContent& content = state_->Content(work);
    try {
        for (const std::size_t item : items) {
            state_->assembly.AddItem(work, content.NeedsOf(item));
        }
    } catch (const ContainerError& error) {
        throw StudioError("nie można zapisać pliku " + state_->path.string() + " (" + error.what() + ")");
    }
    work.pictures.clear();
    work.recordings.clear();
    work.synthesised.clear();
}

SaveReport StreamedSave::Finish(StudioWork& work) {
    const WorkContent content(work.items);
    try {
        state_->assembly.Add(kContentTextName, content.Text().cp1250);
        state_->assembly.AddSynthesisedList();
        state_->assembly.AddBase();
        ConfirmOrCancel(MissingFromNames(state_->assembly.Added(), content.Text().cp1250), state_->path, {});
        state_->stream.Finish();
    } catch (const ContainerError& error) {
        throw StudioError("nie można zapisać pliku " + state_->path.string() + " (" + error.what() +
                          "); poprzedni plik pozostał nienaruszony");
    }
    CheckWritten(state_->path, state_->report);
    return state_->report;
}

} // namespace studio
