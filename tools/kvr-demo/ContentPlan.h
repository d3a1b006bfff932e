#pragma once

#include "RecordingList.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A recording the content asks for, by its container name (UTF-8, "\"
// between folders).
struct PlannedRecording {
    std::string name;
    RecordingHow how;
};

// A picture the content asks for: its name and its container name (UTF-8).
struct PlannedPicture {
    std::string name;
    std::string file;
};

// What the demo container must hold for its content text.
struct ContentPlan {
    std::string contentText;                  // cp1250, stored as "Tavelkor.txt"
    std::vector<PlannedPicture> pictures;     // each once, in name order
    std::vector<PlannedRecording> recordings; // each once, in name order
};

// Reads the UTF-8 content text and loads it with the module's own loader, so
// that the plan names exactly what the module will ask for: every item's
// pictures (true/false pictures too), its recordings, its question's
// recording and its pause recording, and the `fixed` recordings of the
// exercise window. A task recording says its phrase, a question recording its
// question. `scratch` is a folder for a passing file.
//
// Throws DemoError when the text has a character code page 1250 cannot hold,
// when the loader raises a notice about it, when a sentence or structure item
// has no correct answer (its highlight is neither alternative), when the
// content asks for a pause recording that `fixed` does not define, or when
// two names differ only in letter case (the module could not tell them apart).
ContentPlan PlanContent(const std::filesystem::path& contentText,
                        const std::map<std::string, RecordingHow>& fixed,
                        const std::filesystem::path& scratch);
