#pragma once

#include "content/ResDatFile.h"
#include "platform/core/AnsiString.h"
#include "taskmodel/SngQuest.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

// Where the loader's log lines go. The data module writes them to its log;
// the tools pass a sink of their own, so they never touch the user's log.
using ContentLog = std::function<void(const AnsiString& message)>;

// The content text inside the container.
inline constexpr const char* kContentTextName = "Tavelkor.txt";

// Parses the content text of `container` into `questSets`: 6 task types with
// 1, 8, 8, 8, 1 and 6 topics, each item appended to its topic in file order.
// Every picture file of a word, definition or sentence item is appended to
// `pictureList` (true/false pictures are not). Returns 0, or 1 when the
// container has no content text (then no item is loaded). A text that gives
// no item at all still loads, with a log line that says so. Notices about bad
// headers and empty presentation words go through the message service.
int LoadContentText(RESDATFILE& container, std::vector<QuestSet>& questSets,
                    std::vector<AnsiString>& pictureList, const ContentLog& log);

// The parse itself, on the bytes of a content text: the tables and the
// picture list as LoadContentText leaves them, and its line about a text
// without items; the lines about the start and the end of loading are
// LoadContentText's.
void ParseContentText(std::string_view text, std::vector<QuestSet>& questSets,
                      std::vector<AnsiString>& pictureList, const ContentLog& log);

// The words from `start` up to `end` - 1, joined with one space, leaving out
// every run in parentheses: a word containing "(" starts a run, a word
// containing ")" ends it, both included (a word holding both is a run of one).
// The range is clipped to the list.
AnsiString JoinPlainWords(std::span<const AnsiString> words, int start, int end);

// Every "_" replaced by a space.
AnsiString UnderscoresToSpaces(const AnsiString& text);
