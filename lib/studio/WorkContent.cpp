#include "studio/WorkContent.h"

#include "studio/StudioError.h"

#include "content/ContainerWriter.h"
#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "content/ResourceCheck.h"
#include "programs/CaughtMessages.h"
#include "taskmodel/TaskText.h"

#include <QString>

namespace studio {
namespace {

constexpr unsigned char kWord = 1;
constexpr unsigned char kDefinition = 2;
constexpr unsigned char kChoice = 3;
constexpr unsigned char kTrueFalse = 4;

std::string Words(const StringList& words, const char* separator) {
    std::string out;
    for (const AnsiString& word : words) {
        out += (out.empty() ? "" : separator) + word.ToUtf8();
    }
    return out;
}

std::string Simple(const std::string& text) {
    return QString::fromUtf8(text).simplified().toStdString();
}

std::string Underscored(const std::string& text) {
    return QString::fromUtf8(text).simplified().replace(' ', '_').toStdString();
}

// The item with only the fields its kind uses, its texts in single spaces.
StudioItem Normalised(const StudioItem& item) {
    StudioItem out;
    out.kind = item.kind;
    out.level = HasCategory(item.kind) ? 1 : item.level;
    out.category = HasCategory(item.kind) ? item.category : 0;
    out.question = Simple(item.question);
    if (item.kind != ItemKind::Sentence && item.kind != ItemKind::TrueFalse) {
        out.word = Simple(item.word);
    }
    if (item.kind == ItemKind::Definition || item.kind == ItemKind::Sentence ||
        item.kind == ItemKind::TrueFalse) {
        out.text = Simple(item.text);
    }
    if (item.kind == ItemKind::Sentence) {
        out.alternative1 = Simple(item.alternative1);
        out.alternative2 = Simple(item.alternative2);
        const std::vector<std::string> pictures = PictureNamesOf(item);
        out.picture1 = Underscored(pictures[0]);
        out.picture2 = Underscored(pictures[1]);
    }
    out.correct = item.kind == ItemKind::Sentence || item.kind == ItemKind::TrueFalse ? item.correct : 1;
    return out;
}

bool SameItem(const StudioItem& written, const StudioItem& read, const SngQuest& task) {
    StudioItem expected = Normalised(written);
    if (expected.question == QuestionText(task).ToUtf8()) {
        expected.question.clear();
    }
    return expected == Normalised(read);
}

std::optional<ItemKind> KindOf(const SngQuest& task) {
    if (task.continues != 0 || !task.phrase2.IsEmpty()) {
        return std::nullopt;
    }
    if (task.taskType == 0 && task.kind == kWord) {
        return ItemKind::BasicWord;
    }
    if (task.taskType == 1 && task.kind == kWord) {
        return ItemKind::CategoryWord;
    }
    if (task.taskType == 2 && task.kind == kDefinition) {
        return ItemKind::Definition;
    }
    if (task.taskType == 3 && task.kind == kChoice && task.captionWords.size() == 2 &&
        task.pictureNames.size() == 2) {
        return ItemKind::Sentence;
    }
    if (task.taskType == 4 && task.kind == kTrueFalse && task.pictureNames.size() == 2 &&
        task.pictureNames[0] == "_plus" && task.pictureNames[1] == "_minus") {
        return ItemKind::TrueFalse;
    }
    return std::nullopt;
}

StudioItem Candidate(const SngQuest& task, ItemKind kind) {
    StudioItem item;
    item.kind = kind;
    item.level = task.level;
    item.category = task.category;
    item.question = task.question == QuestionText(task) ? "" : task.question.ToUtf8();
    switch (kind) {
    case ItemKind::BasicWord:
    case ItemKind::CategoryWord:
        item.word = Words(task.presentationWords, " ");
        break;
    case ItemKind::Definition:
        item.word = Words(task.captionWords, " ");
        item.text = Words(task.presentationWords, " ");
        break;
    case ItemKind::Sentence:
        item.alternative1 = task.captionWords[0].ToUtf8();
        item.alternative2 = task.captionWords[1].ToUtf8();
        item.picture1 = task.pictureNames[0].ToUtf8();
        item.picture2 = task.pictureNames[1].ToUtf8();
        item.text = Words(task.presentationWords, " ");
        item.correct = task.correctPosition;
        break;
    case ItemKind::TrueFalse:
        item.text = Words(task.presentationWords, " ");
        item.correct = task.correctPosition;
        break;
    }
    return item;
}

// The fields of a task that an item's line decides.
bool SameTask(const SngQuest& a, const SngQuest& b) {
    return a.kind == b.kind && a.pictureNames == b.pictureNames && a.captionWords == b.captionWords &&
           a.presentationWords == b.presentationWords && a.phrase1 == b.phrase1 && a.phrase2 == b.phrase2 &&
           a.question == b.question && a.highlight == b.highlight &&
           (!a.OwnPictures() || a.correctPosition == b.correctPosition);
}

} // namespace

void ParseContentText(const std::string& cp1250, std::vector<QuestSet>& tables,
                      std::vector<AnsiString>& pictureList) {
    ContainerWriter writer;
    writer.Add(kContentTextName, cp1250);
    RESDATFILE container(RESDATFILE::FromBytes{writer.Bytes()});
    const CaughtMessages notices;
    LoadContentText(container, tables, pictureList, [](const AnsiString&) {});
    if (!notices.Messages().empty()) {
        throw StudioError(
            "tekst zasobów budzi zastrzeżenia parsera modułu (nieznany nagłówek albo pusty wyraz)");
    }
}

WorkContent::WorkContent(const std::vector<StudioItem>& items) : text_(WriteContentText(items)) {
    ParseContentText(text_.cp1250, tables_, pictureList_);
    taskOfItem_.assign(items.size(), nullptr);
    std::size_t line = 0;
    for (const QuestSet& set : tables_) {
        for (const QuestTopic& topic : set) {
            for (const SngQuest& task : topic) {
                const std::size_t index = text_.itemOfLine.at(line++);
                const std::optional<StudioItem> read = ItemFromTask(task);
                if (!read || !SameItem(items[index], *read, task)) {
                    throw StudioError("„" + ItemTitle(items[index]) +
                                          "”: moduł odczytałby tę pozycję inaczej, niż ją zapisano",
                                      static_cast<int>(index));
                }
                taskOfItem_[index] = &task;
            }
        }
    }
}

ItemNeeds WorkContent::NeedsOf(std::size_t item) const {
    const SngQuest& task = TaskOf(item);
    ItemNeeds needs;
    for (std::size_t i = 0; i < task.pictureFiles.size() && i < task.pictureNames.size(); ++i) {
        needs.pictures.push_back({task.pictureNames[i].ToUtf8(), task.pictureFiles[i]});
    }
    const char* const spokenRoles[] = {"słowo", "słowo", "definicja", "zdanie", "zdanie"};
    needs.recordings.push_back({task.recording1, UnderscoresToSpaces(task.phrase1).ToUtf8(),
                                spokenRoles[task.kind <= 4 ? task.kind : 0]});
    if (!task.phrase2.IsEmpty()) {
        needs.recordings.push_back(
            {task.recording2, UnderscoresToSpaces(task.phrase2).ToUtf8(), "druga część"});
    }
    needs.recordings.push_back({QuestionRecordingFile(task.question), task.question.ToUtf8(), kQuestionRole});
    if (!task.pauseRecording.IsEmpty()) {
        needs.recordings.push_back({task.pauseRecording, "", "pauza"});
    }
    return needs;
}

ItemNeeds NeedsAlone(const StudioItem& item) {
    StudioItem alone = item;
    alone.level = 1;
    if (alone.kind == ItemKind::TrueFalse) {
        alone.correct = 1;
    }
    return WorkContent({alone}).NeedsOf(0);
}

std::optional<StudioItem> ItemFromTask(const SngQuest& task) {
    const std::optional<ItemKind> kind = KindOf(task);
    if (!kind) {
        return std::nullopt;
    }
    StudioItem item = Candidate(task, *kind);
    if (!HasCategory(item.kind)) {
        item.level = 1; // alone in a text of its own it is the first level
    }
    try {
        std::vector<QuestSet> tables;
        std::vector<AnsiString> pictureList;
        std::vector<StudioItem> alone = {item};
        if (item.kind == ItemKind::TrueFalse && item.correct == 2) {
            // A level begins with a true statement.
            StudioItem opening;
            opening.kind = ItemKind::TrueFalse;
            opening.text = "x";
            alone.insert(alone.begin(), opening);
        }
        ParseContentText(WriteContentText(alone).cp1250, tables, pictureList);
        for (const QuestSet& set : tables) {
            for (const QuestTopic& topic : set) {
                if (!topic.empty() && SameTask(topic.back(), task)) {
                    item.level = task.level;
                    return item;
                }
            }
        }
    } catch (const StudioError&) {
    }
    return std::nullopt;
}

} // namespace studio
