#include "programs/PanelOption.h"

#include <algorithm>

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/core/MessageService.h"
#include "platform/core/NumberCheck.h"
#include "platform/core/SysUtils.h"

namespace {

// Records the message boxes raised while it lives, instead of showing them.
class MessageCapture {
public:
    MessageCapture() : previous_(&kvr::CurrentMessageSink()) { kvr::InstallMessageSink(&recorder_); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    ~MessageCapture() { kvr::InstallMessageSink(previous_); }

    std::optional<std::string> Text() const {
        std::string text;
        for (const MessageRecord& message : recorder_.messages) {
            text += (text.empty() ? "" : "\n") + message.text.ToUtf8();
        }
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }

private:
    MessageSink* previous_;
    MessageRecorder recorder_;
};

bool OnPanel(const TControl* control, const TPanel* panel) {
    for (const TControl* parent = control->Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent == panel) {
            return true;
        }
    }
    return false;
}

TControl* FindPanelControl(const SettingsPanel& panel, const AnsiString& name) {
    for (const AnsiString& candidate : {panel.prefix + name, name}) {
        auto* control = dynamic_cast<TControl*>(panel.form->FindComponent(candidate));
        if (control != nullptr && OnPanel(control, panel.panel)) {
            return control;
        }
    }
    return nullptr;
}

std::optional<std::string> SetChecked(TControl* control, const std::string& value) {
    if (value != "1" && value != "0") {
        return "takes 1 or 0, not \"" + value + "\"";
    }
    if (auto* check = dynamic_cast<TCheckBox*>(control)) {
        check->SetChecked(value == "1");
    } else {
        static_cast<TRadioButton*>(control)->SetChecked(value == "1");
    }
    return std::nullopt;
}

void SetEditText(TEdit* edit, const AnsiString& text) {
    if (edit->OnEnter) {
        edit->OnEnter(edit);
    }
    edit->SetText(text);
    if (edit->OnExit) {
        edit->OnExit(edit);
    }
}

std::optional<std::string> SetComboItem(TComboBox* combo, const AnsiString& value) {
    TStrings* items = combo->Items();
    int index = items->IndexOf(value);
    if (index < 0 && CheckNumberText(value, 0, items->Count() - 1) == NumberCheck::Valid) {
        index = StrToInt(value);
    }
    if (index < 0) {
        std::string known;
        for (int i = 0; i < items->Count(); ++i) {
            known += (i == 0 ? "" : ", ") + std::to_string(i) + " \"" + items->Strings(i).ToUtf8() + "\"";
        }
        return "has no item \"" + value.ToUtf8() + "\"; its items are " + known;
    }
    combo->SetItemIndex(index);
    if (combo->OnChange) {
        combo->OnChange(combo);
    }
    return std::nullopt;
}

bool ReadOnlyEdit(const TControl* control) {
    const auto* edit = dynamic_cast<const TEdit*>(control);
    return edit != nullptr && edit->ReadOnly();
}

// An up-down with no edit a therapist can type into moves by its arrows
// only: from its minimum by its increment, and to its maximum, where the
// arrows stop.
bool ArrowsOnly(const TUpDown* upDown) {
    return upDown->Associate() == nullptr || ReadOnlyEdit(upDown->Associate());
}

std::vector<int> ArrowPositions(const TUpDown* upDown) {
    std::vector<int> positions;
    const int step = std::max(1, upDown->Increment());
    for (long long at = upDown->Min(); at < upDown->Max(); at += step) {
        positions.push_back(static_cast<int>(at));
    }
    positions.push_back(upDown->Max());
    return positions;
}

std::string PositionsText(const std::vector<int>& positions, int step) {
    constexpr std::size_t kListed = 6;
    if (positions.size() > kListed) {
        return std::to_string(positions.front()) + " to " + std::to_string(positions.back()) +
               " in steps of " + std::to_string(step);
    }
    std::string text;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == positions.size() ? " or " : ", ") + std::to_string(positions[i]);
    }
    return text;
}

std::optional<std::string> SetUpDownPosition(TUpDown* upDown, const AnsiString& value) {
    const NumberCheck check = CheckNumberText(value, upDown->Min(), upDown->Max());
    if (check != NumberCheck::Valid) {
        ReportNumberCheck(check, value, upDown->Min(), upDown->Max());
        return std::nullopt; // the panel's own message is the reason
    }
    const int position = StrToInt(value);
    if (ArrowsOnly(upDown)) {
        const std::vector<int> reachable = ArrowPositions(upDown);
        if (std::find(reachable.begin(), reachable.end(), position) == reachable.end()) {
            return "takes " + PositionsText(reachable, upDown->Increment()) + ", not " + value.ToUtf8() +
                   " (its arrows move it by " + std::to_string(upDown->Increment()) + " from " +
                   std::to_string(upDown->Min()) + ")";
        }
    }
    const int before = upDown->Position();
    upDown->SetPosition(position);
    if (upDown->OnClick && position != before) {
        upDown->OnClick(upDown, position > before ? btNext : btPrev);
    }
    return std::nullopt;
}

// The up-down whose arrows fill a read-only edit, if one does.
const TUpDown* SetterOf(const SettingsPanel& panel, const TEdit* edit) {
    for (int i = 0; i < panel.form->ComponentCount(); ++i) {
        const auto* upDown = dynamic_cast<const TUpDown*>(panel.form->Components(i));
        if (upDown != nullptr && upDown->Associate() == edit) {
            return upDown;
        }
    }
    return nullptr;
}

std::string ReadOnlyReason(const SettingsPanel& panel, const TEdit* edit) {
    const TUpDown* setter = SetterOf(panel, edit);
    return "is read-only: a therapist cannot type into it; " +
           (setter != nullptr ? "it is set by " + setter->Name().ToUtf8() + " (use --set " +
                                    setter->Name().ToUtf8() + "=VALUE)"
                              : std::string("it follows the other settings"));
}

std::optional<std::string> SetControl(const SettingsPanel& panel, TControl* control,
                                      const AnsiString& value) {
    if (dynamic_cast<TCheckBox*>(control) != nullptr || dynamic_cast<TRadioButton*>(control) != nullptr) {
        return SetChecked(control, value.ToUtf8());
    }
    if (auto* edit = dynamic_cast<TEdit*>(control)) {
        if (edit->ReadOnly()) {
            return ReadOnlyReason(panel, edit);
        }
        SetEditText(edit, value);
    } else if (auto* combo = dynamic_cast<TComboBox*>(control)) {
        return SetComboItem(combo, value);
    } else if (auto* upDown = dynamic_cast<TUpDown*>(control)) {
        return SetUpDownPosition(upDown, value);
    } else {
        return std::string(
            "is not a setting (check boxes, radio buttons, edits, combo boxes and up-downs are)");
    }
    return std::nullopt;
}

// The control's value as the settings text writes it.
std::string CurrentValue(const TControl* control) {
    if (const auto* check = dynamic_cast<const TCheckBox*>(control)) {
        return check->Checked() ? "1" : "0";
    }
    if (const auto* radio = dynamic_cast<const TRadioButton*>(control)) {
        return radio->Checked() ? "1" : "0";
    }
    if (const auto* edit = dynamic_cast<const TEdit*>(control)) {
        return edit->Text().ToUtf8();
    }
    if (const auto* upDown = dynamic_cast<const TUpDown*>(control)) {
        return std::to_string(upDown->Position());
    }
    if (const auto* combo = dynamic_cast<const TComboBox*>(control)) {
        return combo->Text().ToUtf8();
    }
    return {};
}

// Where a saved control goes in a restore; nothing for what the others set.
std::optional<int> RestoreRank(const TControl* control, const std::string& value) {
    if (const auto* upDown = dynamic_cast<const TUpDown*>(control)) {
        // An up-down follows its edit, unless a therapist sets it alone.
        return ArrowsOnly(upDown) ? std::optional<int>(3) : std::nullopt;
    }
    if (ReadOnlyEdit(control)) {
        return std::nullopt;
    }
    if (dynamic_cast<const TRadioButton*>(control) != nullptr) {
        return value == "1" ? std::optional<int>(1) : std::nullopt; // the group's checked one
    }
    // Check boxes and combo boxes first: their rules enable and fill the rest.
    return dynamic_cast<const TEdit*>(control) != nullptr ? 2 : 0;
}

} // namespace

std::optional<std::string> SetPanelControl(const SettingsPanel& panel, const std::string& name,
                                           const std::string& utf8Value) {
    TControl* control = FindPanelControl(panel, AnsiString::FromUtf8(name));
    if (control == nullptr) {
        return "the settings panel has no control \"" + name + "\"";
    }
    const MessageCapture messages;
    if (std::optional<std::string> refused = SetControl(panel, control, AnsiString::FromUtf8(utf8Value))) {
        return control->Name().ToUtf8() + " " + *refused;
    }
    return messages.Text();
}

SettingPairs ParseSettingsText(const AnsiString& settingsText, const AnsiString& prefix) {
    SettingPairs pairs;
    const std::string text = settingsText.ToUtf8();
    const std::string start = prefix.ToUtf8();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("; ", at);
        end = end == std::string::npos ? text.size() : end;
        const std::string pair = text.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && equals > 0) {
            std::string name = pair.substr(0, equals);
            if (name.starts_with(start)) {
                name.erase(0, start.size());
            }
            pairs.emplace_back(name, pair.substr(equals + 1));
        }
        at = end + 2;
    }
    return pairs;
}

std::vector<std::string> RestorePanelSettings(const SettingsPanel& panel, const SettingPairs& settings) {
    std::vector<std::pair<int, const std::pair<std::string, std::string>*>> order;
    for (const auto& setting : settings) {
        const TControl* control = FindPanelControl(panel, AnsiString::FromUtf8(setting.first));
        if (control == nullptr) {
            continue; // a control of another version of the panel
        }
        if (const std::optional<int> rank = RestoreRank(control, setting.second)) {
            order.emplace_back(*rank, &setting);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> refused;
    for (const auto& [rank, setting] : order) {
        const TControl* control = FindPanelControl(panel, AnsiString::FromUtf8(setting->first));
        if (CurrentValue(control) == setting->second) {
            continue; // untouched, as a therapist would leave it: no rule runs
        }
        if (std::optional<std::string> reason = SetPanelControl(panel, setting->first, setting->second)) {
            refused.push_back(*reason);
        }
    }
    return refused;
}
