#include "PanelOption.h"

#include "platform/MessageService.h"
#include "platform/SysUtils.h"
#include "settings/NumberCheck.h"
#include "settings/TavelkorPanelForm.h"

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

TControl* FindPanelControl(const TTavelkorPanelForm& form, const AnsiString& name) {
    for (const AnsiString& candidate : {TTavelkorPanelForm::modulePrefix + name, name}) {
        auto* control = dynamic_cast<TControl*>(form.FindComponent(candidate));
        if (control != nullptr && OnPanel(control, form.Panel_Tavelkor)) {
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

void SetUpDownPosition(TUpDown* upDown, const AnsiString& value) {
    const NumberCheck check = CheckNumberText(value, upDown->Min(), upDown->Max());
    if (check != NumberCheck::Valid) {
        ReportNumberCheck(check, value, upDown->Min(), upDown->Max());
        return;
    }
    const int before = upDown->Position();
    const int position = StrToInt(value);
    upDown->SetPosition(position);
    if (upDown->OnClick && position != before) {
        upDown->OnClick(upDown, position > before ? btNext : btPrev);
    }
}

std::optional<std::string> SetControl(TControl* control, const AnsiString& value) {
    if (dynamic_cast<TCheckBox*>(control) != nullptr || dynamic_cast<TRadioButton*>(control) != nullptr) {
        return SetChecked(control, value.ToUtf8());
    }
    if (auto* edit = dynamic_cast<TEdit*>(control)) {
        SetEditText(edit, value);
    } else if (auto* combo = dynamic_cast<TComboBox*>(control)) {
        return SetComboItem(combo, value);
    } else if (auto* upDown = dynamic_cast<TUpDown*>(control)) {
        SetUpDownPosition(upDown, value);
    } else {
        return std::string(
            "is not a setting (check boxes, radio buttons, edits, combo boxes and up-downs are)");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> SetPanelControl(TTavelkorPanelForm& form, const std::string& name,
                                           const std::string& utf8Value) {
    TControl* control = FindPanelControl(form, AnsiString::FromUtf8(name));
    if (control == nullptr) {
        return "the settings panel has no control \"" + name + "\"";
    }
    const MessageCapture messages;
    if (std::optional<std::string> refused = SetControl(control, AnsiString::FromUtf8(utf8Value))) {
        return control->Name().ToUtf8() + " " + *refused;
    }
    return messages.Text();
}
