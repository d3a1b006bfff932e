#pragma once

#include "platform/core/AnsiString.h"

#include <string>
#include <vector>

class TControl;
class TWinControl;

// What the therapist can change on a panel, of every control on it: checked,
// texts, the items and choice of lists, enabled and visible, the stacking
// order. Taken once and put back before each input, so that a long-lived
// panel starts every input as it was built (building one takes milliseconds).
class PanelState {
public:
    explicit PanelState(TWinControl& panel);

    // Puts the state back on the panel it was taken from; the handlers that
    // this runs may change other controls, which are then put back too.
    void Restore() const;
    // The first control whose state differs from this one's, or "".
    std::string Difference(TWinControl& panel) const;

private:
    struct Control {
        TControl* control = nullptr;
        bool enabled = false;
        bool visible = false;
        AnsiString text; // caption, or an edit's text
        bool checked = false;
        std::vector<AnsiString> items;
        int itemIndex = -1;
        std::vector<TControl*> children; // windows: in their stacking order
    };

    static Control Take(TControl& control);
    static std::string Compare(const Control& taken, const Control& now);
    void RestoreChecked() const;
    static void RestoreRest(const Control& taken);

    std::vector<Control> controls_;
};
