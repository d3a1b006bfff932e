#include "studio/WorkSaver.h"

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

private:
    void AddRecording(StudioWork& work, const ItemNeeds::Recording& recording) {
        if (added_.contains(recording.file.LowerCase())) {
            return;
        }
        if (const std::string* wav = work.Recording(recording.spoken);
            wav != nullptr && !recording.spoken.empty()) {
            Add(recording.file, *wav);
            return;
        }
        if (base_.contains(recording.file.LowerCase()) || recording.spoken.empty()) {
            return; // the base's, added with the base
        }
        work.SetRecording(recording.spoken, SpokenRecording(recording.spoken));
        report_.spoken.push_back(recording.spoken);
        Add(recording.file, *work.Recording(recording.spoken));
    }

    SaveReport& report_;
    EntrySink sink_;
    std::map<AnsiString, const ContainerWriter::Entry*> base_;
    std::set<AnsiString> added_;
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
    ContainerWriter writer;
    Assembly assembly(base, report, [&writer](AnsiString name, std::string data, unsigned char type) {
        writer.Add(std::move(name), std::move(data), type);
    });
    assembly.Add(kContentTextName, content.Text().cp1250);
    for (std::size_t i = 0; i < work.items.size(); ++i) {
        if (progress.cancelled && progress.cancelled()) {
            throw SaveCancelled{};
        }
        assembly.AddItem(work, content.NeedsOf(i));
        if (progress.step) {
            progress.step(i + 1, work.items.size());
        }
    }
    assembly.AddBase();
    return writer;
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

struct StreamedSave::State {
    State(std::vector<ContainerWriter::Entry> entries, const std::filesystem::path& to)
        : base(std::move(entries)), path(to), stream(to),
          assembly(base, report, [this](AnsiString name, std::string data, unsigned char type) {
              stream.Add(std::move(name), data, type);
          }) {}

    // The work's content, its text the first entry, once its items are known.
    const WorkContent& Content(const StudioWork& work) {
        if (!content) {
            content.emplace(work.items);
            assembly.Add(kContentTextName, content->Text().cp1250);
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
}

SaveReport StreamedSave::Finish(StudioWork& work) {
    state_->Content(work);
    state_->assembly.AddBase();
    try {
        state_->stream.Finish();
    } catch (const ContainerError& error) {
        throw StudioError("nie można zapisać pliku " + state_->path.string() + " (" + error.what() +
                          "); poprzedni plik pozostał nienaruszony");
    }
    CheckWritten(state_->path, state_->report);
    return state_->report;
}

} // namespace studio
