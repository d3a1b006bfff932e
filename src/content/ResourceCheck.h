#pragma once

#include "content/ResDatFile.h"
#include "platform/core/AnsiString.h"
#include "taskmodel/SngQuest.h"

#include <vector>

// What the container lacks of what the content refers to.
struct MissingResources {
    // "Lista brakujących zasobów:" followed by one line per missing resource;
    // the heading alone when nothing is missing.
    AnsiString text;
    int count = 0;
};

// Looks up every use of a picture in `pictureList` (a picture used twice is
// checked and listed twice) and the question recording of every item, in
// table order. A missing picture is listed as "\nNr: " + its 1-based position
// + ":\t" + file; a missing question recording as "\nPoziom: " + the 1-based
// topic + "\t" + the 1-based item + ":\t" + path.
MissingResources ListMissingResources(const RESDATFILE& container, const std::vector<QuestSet>& questSets,
                                      const std::vector<AnsiString>& pictureList);

// "wav\pytania\" + the question with its spaces as "_" and without "?" + ".wav".
AnsiString QuestionRecordingFile(const AnsiString& question);
