#pragma once

#include "studio/StudioItem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace studio {

// The open work: the items and what the therapist gave them, pictures
// (prepared JPEGs) by picture name and recordings (prepared WAVs) by the text
// they say. A recording follows its text, not its container name, so an item
// moved to another level (whose recordings the module looks for elsewhere)
// keeps its voice; a picture used by two items is one picture. A recording
// is the therapist's own unless the speech synthesiser made it.
struct StudioWork {
    std::vector<StudioItem> items;
    std::map<std::string, std::string> pictures;   // by MediaKey of the picture name
    std::map<std::string, std::string> recordings; // by MediaKey of the spoken text
    std::set<std::string> synthesised;             // MediaKeys of the synthesiser's recordings

    void SetPicture(const std::string& pictureName, std::string jpeg);
    const std::string* Picture(const std::string& pictureName) const;
    // The therapist's own recording of the text.
    void SetRecording(const std::string& spokenText, std::string wav);
    // The synthesiser's.
    void SetSynthesisedRecording(const std::string& spokenText, std::string wav);
    const std::string* Recording(const std::string& spokenText) const;
    bool IsSynthesised(const std::string& spokenText) const;
    void DropRecording(const std::string& spokenText);

    bool operator==(const StudioWork&) const = default;
};

// The key a picture or a recording is kept under: the text in lower case,
// "_" read as a space, runs of spaces as one (UTF-8). The module finds its
// entries without regard to letter case, so neither does the work.
std::string MediaKey(const std::string& text);

} // namespace studio
