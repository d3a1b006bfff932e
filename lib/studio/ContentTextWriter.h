#pragma once

#include "studio/StudioItem.h"

#include <string>
#include <vector>

namespace studio {

// The content text of a list of items, in code page 1250, as the module's
// parser reads it.
struct ContentText {
    std::string cp1250;
    // The index in the list of the item of each item line, in the order of
    // the lines, which is also the order of the parser's tables.
    std::vector<std::size_t> itemOfLine;
};

// Writes the basic set first (the sections after it would change how its
// lines read), then the words, definitions and sentences of each category
// and the statements. Levels are written as the parser counts them: a level
// is a run of item numbers from 1, so the levels of the basic set and of the
// statements must run 1, 2, 3 ... without a gap. Throws StudioError naming
// the item for a text the content cannot hold, a level out of order or
// range, a duplicate, a sentence that does not say one of its alternatives,
// and a line over the parser's limits.
ContentText WriteContentText(const std::vector<StudioItem>& items);

// How the item is named to the therapist: its word or the start of its text.
std::string ItemTitle(const StudioItem& item);

} // namespace studio
