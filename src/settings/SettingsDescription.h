#pragma once

#include <string>
#include <utility>
#include <vector>

class TTavelkorPanelForm;

// One setting as the therapist reads it on the panel (UTF-8): the frame it
// sits in, by the frame's title, the caption or label the panel shows for
// it, and its value in words.
struct SettingWords {
    std::string frame;
    std::string label;
    std::string value;
    bool operator==(const SettingWords&) const = default;
};

// A settings text told in the panel's own words, and the controls that hold
// the levels the training adapts (their names without the module code).
struct SettingsDescription {
    std::vector<SettingWords> words;
    std::vector<std::string> levelControls;
};

using NamedSettings = std::vector<std::pair<std::string, std::string>>; // UTF-8 name and value

// Describes `settings` (a control's name, with or without the module code,
// and its value as the settings text has it) in the words of `window`'s
// panel, frame by frame in the order the therapist reads them: a check box
// by its caption with "tak" or "nie"; a row whose check box switches its
// number on once, with the number or "wyłączone"; an edit or a list by the
// label beside it (a list's item spelled as Polish writes it: "długopis");
// a group of radio buttons once, with the caption of the one chosen. Only
// the lines in effect: one the panel switches off for these settings (the
// sets' lines without the sets, the true/false level without true/false, the
// repeat's delay without the repeat) is left out. The arrows beside the
// edits are left out (their edits say the same); a name the panel does not
// show stands under "Inne" as it is. Every caption is read from the panel's
// controls as they are.
SettingsDescription DescribePanelSettings(const TTavelkorPanelForm& window, const NamedSettings& settings);
