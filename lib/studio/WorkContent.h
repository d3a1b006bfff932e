#pragma once

#include "studio/ContentTextWriter.h"
#include "studio/StudioItem.h"

#include "platform/core/AnsiString.h"
#include "taskmodel/SngQuest.h"

#include <optional>
#include <string>
#include <vector>

namespace studio {

// The role of the recording of an item's question.
inline constexpr const char* kQuestionRole = "pytanie";

// What the module asks the container for on behalf of one item.
struct ItemNeeds {
    struct Picture {
        std::string name; // the picture name, UTF-8
        AnsiString file;  // "fot\" + name + ".jpg"
    };
    struct Recording {
        AnsiString file;    // the container name the module plays
        std::string spoken; // what it says, UTF-8 (a pause says nothing)
        const char* role; // Polish: "słowo", "definicja", "zdanie", "druga część", kQuestionRole, "pauza"
    };
    std::vector<Picture> pictures;
    std::vector<Recording> recordings;
};

// The work's items as the module sees them: their content text, read back by
// the module's own parser into its tables. Constructing it refuses (with
// StudioError naming the item) what the content text cannot hold, and any
// item the parser would not read back as itself.
class WorkContent {
public:
    explicit WorkContent(const std::vector<StudioItem>& items);

    const ContentText& Text() const { return text_; }
    const std::vector<QuestSet>& Tables() const { return tables_; }
    const std::vector<AnsiString>& PictureList() const { return pictureList_; }
    // The parser's task of the item at this index of the list.
    const SngQuest& TaskOf(std::size_t item) const { return *taskOfItem_.at(item); }
    ItemNeeds NeedsOf(std::size_t item) const;

private:
    ContentText text_;
    std::vector<QuestSet> tables_;
    std::vector<AnsiString> pictureList_;
    std::vector<const SngQuest*> taskOfItem_;
};

// What the module asks for on behalf of the item checked on its own: at the
// first level, a statement as true (a level begins with one), so only what
// the item itself holds is judged. Throws StudioError, naming the item (index
// 0), when the content cannot hold it.
ItemNeeds NeedsAlone(const StudioItem& item);

// The parser's tables of a content text (cp1250), with the pictures the
// resource check looks for. Throws StudioError when the text raises one of
// the parser's notices.
void ParseContentText(const std::string& cp1250, std::vector<QuestSet>& tables,
                      std::vector<AnsiString>& pictureList);

// The item a loaded task is, when the studio can write it again exactly
// (structures, choices in the basic set, groups of questions on one
// sentence and phrases with a gap mark it cannot).
std::optional<StudioItem> ItemFromTask(const SngQuest& task);

} // namespace studio
