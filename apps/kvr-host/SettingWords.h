#pragma once

#include "ModuleLoader.h"
#include "programs/PanelOption.h"

#include "platform/core/AnsiString.h"

#include <string>
#include <vector>

// A saved setting as the therapist reads it on the module's panel.
struct SettingInWords {
    std::string group; // the panel's frame, e.g. "Pomoce"
    std::string label;
    std::string value;
    bool operator==(const SettingInWords&) const = default;
};

// A module's settings as the host reads them: their names carry the module's
// code, and the module may tell them in its panel's own words through its
// optional export DescribeSettings, which also names the controls that hold
// the levels the module adapts. Without that export every setting stands
// under its own name in the group "Inne", and no control holds a level.
class ModuleSettings {
public:
    // No module at hand: the names stay as the settings text has them.
    ModuleSettings() = default;
    // The module's code (GetScriptInfo) and its DescribeSettings, if any.
    explicit ModuleSettings(const ModuleExports& module);

    // The name and value of every setting of a settings text, the module's
    // code taken off the names.
    SettingPairs Parse(const AnsiString& settingsText) const;
    // The settings as the panel shows them, frame by frame.
    std::vector<SettingInWords> Words(const SettingPairs& settings) const;
    // Of `settings`, those of the controls that hold the levels.
    SettingPairs Levels(const SettingPairs& settings) const;

private:
    struct Description {
        std::vector<SettingInWords> words;
        std::vector<std::string> levelControls;
    };
    // Nothing when the module cannot describe them.
    std::optional<Description> Describe(const SettingPairs& settings) const;

    AnsiString code_;
    DescribeSettingsFn describe_ = nullptr;
};
