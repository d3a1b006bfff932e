#pragma once

#include "programs/PanelOption.h"

#include <string>
#include <vector>

// A saved setting as the therapist reads it on the module's panel.
struct SettingInWords {
    std::string group; // the panel's frame, e.g. "Pomoce"
    std::string label;
    std::string value;
    bool operator==(const SettingInWords&) const = default;
};

// The settings of a settings text in the panel's own words, frame by frame:
// a check box's caption with "tak" or "nie"; a row whose check box switches
// its number on once, with the number or "wyłączone"; an edit or a list with
// the label beside it; a group of radio buttons once, with the caption of the
// one chosen. The arrows beside the edits are left out (their edits say the
// same); a name the panel does not show is listed under "Inne" as it stands.
std::vector<SettingInWords> SettingsInWords(const SettingPairs& settings);
