#include "exercise/ExerciseTexts.h"

#include "platform/core/SysUtils.h"
#include "taskmodel/SngQuest.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kGapMark = "\x85"; // "…" in cp1250
constexpr int kPhraseLevelFirst = 24;
constexpr int kPhraseLevelLast = 26;

bool ShowsPhrase(int level) {
    return level >= kPhraseLevelFirst && level <= kPhraseLevelLast;
}

AnsiString UnderscoresAsSpaces(const AnsiString& text) {
    return StringReplace(text, "_", " ", ReplaceFlags::ReplaceAll);
}

AnsiString WithoutGapMark(const AnsiString& text) {
    return StringReplace(text, kGapMark, "", ReplaceFlags::ReplaceAll);
}

AnsiString FirstWord(const StringList& words) {
    return words.empty() ? AnsiString() : words.front();
}

AnsiString JoinedBySpaces(const StringList& words) {
    std::vector<std::string_view> parts;
    parts.reserve(words.size());
    for (const AnsiString& word : words) {
        parts.push_back(word.View());
    }
    return AnsiString::Join(parts, " ");
}

} // namespace

namespace ExerciseTexts {

bool IsGapTask(const SngQuest& task) {
    if (FirstWord(task.presentationWords).Contains(kGapMark)) {
        return true;
    }
    return !task.distractors.empty() && FirstWord(task.distractors.front().captionWords).Contains(kGapMark);
}

AnsiString PresentationText(const SngQuest& task, int level) {
    if (IsGapTask(task)) {
        return UnderscoresAsSpaces(task.phrase1 + " ...  " + task.phrase2);
    }
    if (ShowsPhrase(level)) {
        return UnderscoresAsSpaces(task.phrase1);
    }
    return JoinedBySpaces(task.presentationWords);
}

AnsiString BoardCaption(const SngQuest& item, bool gapTask, int level) {
    if (gapTask) {
        return WithoutGapMark(FirstWord(item.captionWords));
    }
    if (ShowsPhrase(level)) {
        return UnderscoresAsSpaces(item.phrase1);
    }
    return JoinedBySpaces(item.captionWords);
}

AnsiString OwnPictureCaption(const SngQuest& task, int index, bool gapTask) {
    const auto at = static_cast<std::size_t>(index);
    if (gapTask && at < task.distractors.size()) {
        return WithoutGapMark(FirstWord(task.distractors[at].captionWords));
    }
    return at < task.captionWords.size() ? task.captionWords[at] : AnsiString();
}

AnsiString SpokenQuestionFile(const AnsiString& question) {
    const AnsiString name = StringReplace(question, "?", "", ReplaceFlags::ReplaceAll).Trim();
    return "wav\\pytania\\" + StringReplace(name, " ", "_", ReplaceFlags::ReplaceAll) + ".wav";
}

bool NamesNoRecording(const AnsiString& name) {
    const std::string_view bytes = name.View();
    const std::size_t slash = bytes.rfind('\\');
    const std::string_view file = slash == std::string_view::npos ? bytes : bytes.substr(slash + 1);
    return file.empty() || file == ".wav";
}

} // namespace ExerciseTexts
