#pragma once

#include "platform/core/AnsiString.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TComponent;
class TPanel;

// A settings panel as a program outside the module sees it: the settings
// window that owns the controls, the panel that shows them, and the module
// code that prefixes their names.
struct SettingsPanel {
    TComponent* form = nullptr;
    TPanel* panel = nullptr;
    AnsiString prefix;
};

// Sets one control of the settings panel the way a therapist would: a check
// box or radio button by 1 or 0 (through Checked, so the panel's click rules
// run), an edit by its text followed by its exit rule and validation, a combo
// box by item text or index, an up-down by its position (refused outside its
// range, and, when it has no edit a therapist can type into, where its arrows
// never bring it; then its arrow rule runs). The name may carry the module
// prefix or not; disabled controls are set like enabled ones, read-only edits
// (which a therapist cannot type into) are refused, naming the up-down that
// sets them. Gives the reason the value was
// refused (the panel's own message where the panel refuses it), or nothing
// when it was taken.
std::optional<std::string> SetPanelControl(const SettingsPanel& panel, const std::string& name,
                                           const std::string& utf8Value);

using SettingPairs = std::vector<std::pair<std::string, std::string>>; // UTF-8 name and value

// The name and value of every control in a settings text ("NameA=a; NameB=b; "),
// with the module prefix taken off the names.
SettingPairs ParseSettingsText(const AnsiString& settingsText, const AnsiString& prefix);

// Puts saved settings back into the panel: what a therapist could set, in an
// order that lets the panel's click rules leave exactly the saved state
// (up-downs follow their edits, a radio group takes its one checked button,
// read-only edits follow the others). Values the panel refuses are left as
// they are; their reasons come back.
std::vector<std::string> RestorePanelSettings(const SettingsPanel& panel, const SettingPairs& settings);
