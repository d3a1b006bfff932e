#pragma once

#include <optional>
#include <string>

class TTavelkorPanelForm;

// Sets one control of the settings panel the way a therapist would: a check
// box or radio button by 1 or 0 (through Checked, so the panel's click rules
// run), an edit by its text followed by its exit rule and validation, a combo
// box by item text or index, an up-down by its position (refused outside its
// range, then its arrow rule runs). The name may carry the module prefix or
// not; disabled controls are set like enabled ones. Gives the reason the
// value was refused (the panel's own message where the panel refuses it), or
// nothing when it was taken.
std::optional<std::string> SetPanelControl(TTavelkorPanelForm& form, const std::string& name,
                                           const std::string& utf8Value);
