#include "ContentPlan.h"

#include "DemoError.h"

#include "content/ContainerWriter.h"
#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"
#include "platform/core/Cp1250.h"
#include "programs/CaughtMessages.h"
#include "taskmodel/TaskText.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr unsigned char kChoice = 3;

std::string ToCp1250(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DemoError("cannot read " + path.string());
    }
    std::string cp1250;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::optional<std::string> converted = kvr::cp1250::FromUtf8Exact(line);
        if (!converted) {
            throw DemoError(path.filename().string() + ":" + std::to_string(number) +
                            ": a character that code page 1250 cannot hold (or bad UTF-8)");
        }
        cp1250 += *converted + "\n";
    }
    return cp1250;
}

// The loader's notices, caught while the text loads.
void ThrowIfAny(const CaughtMessages& notices) {
    if (!notices.Messages().empty()) {
        const MessageRecord& first = notices.Messages().front();
        throw DemoError("the content text raises the notice \"" + first.caption.ToUtf8() + ": " +
                        first.text.ToUtf8() + "\" (a header with an unknown word, or an empty word)");
    }
}

// The content tables, loaded by the module's loader from a container that
// holds only the text (named after the process, so that two runs sharing a
// scratch folder do not meet).
std::vector<QuestSet> LoadTables(const std::string& cp1250Text, const fs::path& scratch) {
    const fs::path file = scratch / ("content-text-" + std::to_string(getpid()) + ".dat");
    ContainerWriter writer;
    writer.Add(kContentTextName, cp1250Text);
    writer.WriteTo(file);
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
    const CaughtMessages notices;
    {
        RESDATFILE container(file);
        LoadContentText(container, questSets, pictureList, [](const AnsiString&) {});
    }
    fs::remove(file);
    ThrowIfAny(notices);
    return questSets;
}

// Names the module looks up without regard to letter case, each kept once.
template <typename Value> class CaselessNames {
public:
    // Adds the value under its name; throws when the name is there already
    // in another letter case or with another value.
    void Add(const AnsiString& name, const Value& value) {
        const std::string utf8 = name.ToUtf8();
        const auto [it, added] = entries_.try_emplace(name.LowerCase().Bytes(), utf8, value);
        if (added) {
            return;
        }
        if (it->second.first != utf8) {
            throw DemoError("\"" + it->second.first + "\" and \"" + utf8 +
                            "\" are two different things to the module, which cannot tell them apart");
        }
        if (it->second.second != value) {
            throw DemoError("\"" + utf8 + "\" is asked for with two different contents");
        }
    }
    const std::map<std::string, std::pair<std::string, Value>>& Entries() const { return entries_; }

private:
    std::map<std::string, std::pair<std::string, Value>> entries_;
};

RecordingHow Saying(const AnsiString& text) {
    return {"say", text.ToUtf8()};
}

class Planner {
public:
    explicit Planner(const std::map<std::string, RecordingHow>& fixed) : fixed_(fixed) {
        for (const auto& [name, how] : fixed) {
            const std::optional<std::string> cp1250 = kvr::cp1250::FromUtf8Exact(name);
            if (!cp1250) {
                throw DemoError("the recording name \"" + name +
                                "\" has characters that code page 1250 cannot hold");
            }
            recordings_.Add(AnsiString(std::string_view(*cp1250)), how);
        }
    }

    void AddItem(const SngQuest& item) {
        if (item.kind == kChoice && item.correctPosition != 1 && item.correctPosition != 2) {
            throw DemoError("the item \"" + item.Describe().ToUtf8() +
                            "\" has no correct answer: its highlight \"" + item.highlight.ToUtf8() +
                            "\" is neither of its two alternatives");
        }
        for (std::size_t i = 0; i < item.pictureFiles.size() && i < item.pictureNames.size(); ++i) {
            pictures_.Add(item.pictureFiles[i], item.pictureNames[i].ToUtf8());
        }
        recordings_.Add(item.recording1, Saying(UnderscoresToSpaces(item.phrase1)));
        if (!item.phrase2.IsEmpty()) {
            recordings_.Add(item.recording2, Saying(UnderscoresToSpaces(item.phrase2)));
        }
        recordings_.Add(QuestionRecordingFile(item.question), Saying(item.question));
        if (!item.pauseRecording.IsEmpty() && !fixed_.contains(item.pauseRecording.ToUtf8())) {
            throw DemoError("the content asks for the pause recording \"" + item.pauseRecording.ToUtf8() +
                            "\", which recordings.txt does not define");
        }
    }

    void FillIn(ContentPlan& plan) const {
        for (const auto& [key, entry] : pictures_.Entries()) {
            plan.pictures.push_back({entry.second, entry.first});
        }
        for (const auto& [key, entry] : recordings_.Entries()) {
            plan.recordings.push_back({entry.first, entry.second});
        }
        std::sort(plan.pictures.begin(), plan.pictures.end(),
                  [](const PlannedPicture& a, const PlannedPicture& b) { return a.name < b.name; });
        std::sort(plan.recordings.begin(), plan.recordings.end(),
                  [](const PlannedRecording& a, const PlannedRecording& b) { return a.name < b.name; });
    }

private:
    const std::map<std::string, RecordingHow>& fixed_;
    CaselessNames<std::string> pictures_; // file to picture name
    CaselessNames<RecordingHow> recordings_;
};

} // namespace

ContentPlan PlanContent(const fs::path& contentText, const std::map<std::string, RecordingHow>& fixed,
                        const fs::path& scratch) {
    ContentPlan plan;
    plan.contentText = ToCp1250(contentText);
    Planner planner(fixed);
    for (const QuestSet& set : LoadTables(plan.contentText, scratch)) {
        for (const QuestTopic& topic : set) {
            for (const SngQuest& item : topic) {
                planner.AddItem(item);
            }
        }
    }
    planner.FillIn(plan);
    return plan;
}
