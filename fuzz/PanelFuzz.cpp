// The settings panel under a therapist's random typing and clicks. Each input
// is a script: click into an edit, type, rub out, click an up-down's arrow, a
// check box or a radio button, in any order and on any of them. Then the dialog is confirmed and
// the data module reads its settings copy and the settings text, as at the
// start of a training: that must never fail, every value must lie within its
// limits, and the panel's own rules must hold.
#include "FuzzTarget.h"
#include "PanelState.h"
#include "SilentSink.h"

#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"
#include "platform/core/NumberCheck.h"
#include "settings/TavelkorPanelForm.h"
#include "training/SettingsTransfer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The input read byte by byte; zeros once it is used up.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    unsigned Next() { return at_ < size_ ? data_[at_++] : 0u; }
    template <class T> T* Pick(const std::vector<T*>& items) { return items[Next() % items.size()]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What the therapist can act on, in the panel's order.
struct Targets {
    std::vector<TEdit*> edits;
    std::vector<TButtonControl*> buttons; // check boxes and radio buttons
    std::vector<TUpDown*> upDowns;
};

void Collect(const TWinControl& parent, Targets& targets) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (auto* edit = dynamic_cast<TEdit*>(control)) {
            targets.edits.push_back(edit);
        } else if (auto* button = dynamic_cast<TButtonControl*>(control)) {
            targets.buttons.push_back(button);
        } else if (auto* upDown = dynamic_cast<TUpDown*>(control)) {
            targets.upDowns.push_back(upDown);
        }
        if (auto* inner = dynamic_cast<TWinControl*>(control)) {
            Collect(*inner, targets);
        }
    }
}

TEdit* FocusedEdit(const Targets& targets) {
    for (TEdit* edit : targets.edits) {
        if (edit->Focused()) {
            return edit;
        }
    }
    return nullptr;
}

// Mostly digits, with what a slip of the finger or a paste brings.
constexpr std::string_view kTyped = "0123456789012345678901234 -+a.:,\xB9";

int Within(unsigned value, int extent) {
    return static_cast<int>(value % static_cast<unsigned>(std::max(extent, 1)));
}

// A click as the screen delivers it, at a point of the control that the
// script chooses (an up-down's upper or lower arrow): it takes the focus from
// the control that had it, and a disabled control swallows it. Hidden
// controls cannot be clicked.
void ClickOn(TWinControl& control, Script& script) {
    if (control.Showing()) {
        const int x = Within(script.Next(), control.Width());
        kvr::uitest::ClickAt(control, x, Within(script.Next(), control.Height()));
    }
}

void Act(Script& script, const Targets& targets) {
    switch (script.Next() % 5) {
    case 0:
        ClickOn(*script.Pick(targets.edits), script);
        break;
    case 1:
        if (TEdit* edit = FocusedEdit(targets)) {
            AnsiString text;
            for (unsigned n = script.Next() % 4 + 1; n > 0; --n) {
                text += kTyped[script.Next() % kTyped.size()];
            }
            kvr::uitest::Type(*edit, text);
        }
        break;
    case 2:
        if (TEdit* edit = FocusedEdit(targets)) {
            for (unsigned n = script.Next() % 3 + 1; n > 0; --n) {
                kvr::uitest::PressKey(*edit, "Backspace");
            }
        }
        break;
    case 3:
        ClickOn(*script.Pick(targets.upDowns), script);
        break;
    default:
        ClickOn(*script.Pick(targets.buttons), script);
        break;
    }
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "panel_fuzz: %s\n", what.c_str());
    std::abort();
}

void Expect(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

void ExpectWithin(const char* name, int value, int min, int max) {
    Expect(value >= min && value <= max, std::string(name) + " = " + std::to_string(value) + ", outside " +
                                             std::to_string(min) + ".." + std::to_string(max));
}

void ExpectWithin(const char* name, int value, const TUpDown* upDown) {
    ExpectWithin(name, value, upDown->Min(), upDown->Max());
}

void CheckSettings(const TTavelkorPanelForm& form, const TavelkorSettings& s) {
    ExpectWithin("startLevel", s.startLevel, form.UDPoziom);
    ExpectWithin("tfLevel", s.tfLevel, form.UDPoziomTF);
    ExpectWithin("trainingMinutes", s.trainingMinutes, form.UDCzasTreningu);
    ExpectWithin("responseSeconds", s.responseSeconds, form.UDCzasReakcji);
    ExpectWithin("extraCount", s.extraCount, form.UDLiczbaPowtPrez);
    ExpectWithin("lowerThreshold", s.lowerThreshold, form.UDPoziomNizszy);
    ExpectWithin("upperThreshold", s.upperThreshold, form.UDPoziomWyzszy);
    ExpectWithin("repeatDelay", s.repeatDelay, 5, 30);
    ExpectWithin("infoMode", s.infoMode, 0, 2);
    ExpectWithin("tempo", s.tempo, 1, 3);
    ExpectWithin("setCode", s.setCode, 0, 7);
    ExpectWithin("category", s.category, 0, 7);
    ExpectWithin("structure", s.structure, 0, 5);
    Expect(s.elementCount == 4 || s.elementCount == 6, "elementCount = " + std::to_string(s.elementCount));
    Expect(s.upperThreshold - s.lowerThreshold >= 15, "thresholds " + std::to_string(s.lowerThreshold) +
                                                          " and " + std::to_string(s.upperThreshold) +
                                                          " less than 15 apart");
    Expect(s.keyboardOn || s.panelOn || s.mouseOn || s.touchScreen, "no input device left on");
    Expect(!(s.setsOn && s.trueFalseOn), "sets and true/false both ticked");
    Expect(form.CkPoziom->Checked() == (!s.setsOn && !s.trueFalseOn),
           "the level box does not follow the other two modes");
}

// Every up-down's edit shows a whole number within the up-down's range: the
// panel refuses everything else when the edit is left.
void CheckShownValues(const Targets& targets) {
    for (const TUpDown* upDown : targets.upDowns) {
        if (const TEdit* edit = upDown->Associate()) {
            Expect(CheckNumberText(edit->Text(), upDown->Min(), upDown->Max()) == NumberCheck::Valid,
                   edit->Name().ToUtf8() + " shows '" + edit->Text().ToUtf8() + "', outside " +
                       std::to_string(upDown->Min()) + ".." + std::to_string(upDown->Max()));
        }
    }
}

// Clicks the confirm button; an open drop-down list takes the first click
// to close, as on the screen, and the button then takes a second one.
void Confirm(TTavelkorPanelForm& form) {
    TButton& button = *form.BZastosuj;
    kvr::uitest::ClickAt(button, button.Width() / 2, button.Height() / 2);
    if (!button.Focused()) {
        kvr::uitest::ClickAt(button, button.Width() / 2, button.Height() / 2);
    }
}

// One panel for the whole run, shown offscreen, put back as built after each
// input. The focus rests on the confirm button between inputs, so each
// script starts with no edit entered.
struct Session {
    bool headless = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;
    TTavelkorPanelForm form{nullptr};
    Targets targets;
    std::unique_ptr<PanelState> built;

    Session() {
        form.Show();
        kvr::uitest::Flush();
        // The target checks what the panel does, not how it looks; the
        // screenshot tests see the panel drawn.
        kvr::uitest::StopPainting(form);
        Confirm(form);
        Collect(*form.Panel_Tavelkor, targets);
        built = std::make_unique<PanelState>(*form.Panel_Tavelkor);
    }
    void Reset() {
        Expect(form.BZastosuj->Focused(), "the focus is not on the confirm button");
        built->Restore();
        form.SetModalResult(mrNone);
        const std::string left = built->Difference(*form.Panel_Tavelkor);
        Expect(left.empty(), "the panel could not be put back as built: " + left);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSink sink;
    kvr::InstallMessageSink(&sink);
    static Session* session = new Session; // lives to the end of the process
    TTavelkorPanelForm& form = session->form;
    Script script(data, size);
    while (script.More()) {
        Act(script, session->targets);
    }
    Confirm(form); // leaves the edit last typed into
    CheckShownValues(session->targets);
    // What the data module does at the start of every level.
    form.ClampUpDownEdits();
    TavelkorSettings settings;
    ReadSettingsFrom(form, settings);
    Expect(!form.SettingsText().IsEmpty(), "empty settings text");
    CheckSettings(form, settings);
    session->Reset();
    kvr::InstallMessageSink(nullptr);
    return 0;
}
