#include "PanelState.h"

#include "platform/StdCtrls.h"

namespace {

// Every control on the panel, parents before their children.
void Walk(TControl& control, std::vector<TControl*>& into) {
    into.push_back(&control);
    if (auto* parent = dynamic_cast<TWinControl*>(&control)) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            Walk(*parent->Controls(i), into);
        }
    }
}

std::vector<TControl*> All(TWinControl& panel) {
    std::vector<TControl*> controls;
    Walk(panel, controls);
    return controls;
}

void SetChecked(TButtonControl& button, bool checked) {
    if (auto* box = dynamic_cast<TCheckBox*>(&button)) {
        box->SetChecked(checked);
    } else if (auto* radio = dynamic_cast<TRadioButton*>(&button)) {
        radio->SetChecked(checked);
    }
}

} // namespace

PanelState::PanelState(TWinControl& panel) {
    for (TControl* control : All(panel)) {
        controls_.push_back(Take(*control));
    }
}

PanelState::Control PanelState::Take(TControl& control) {
    Control taken;
    taken.control = &control;
    taken.enabled = control.Enabled();
    taken.visible = control.Visible();
    taken.text = control.Caption();
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        taken.text = edit->Text();
    } else if (auto* button = dynamic_cast<TButtonControl*>(&control)) {
        taken.checked = button->Checked();
    } else if (auto* list = dynamic_cast<TComboBox*>(&control)) {
        for (int i = 0; i < list->Items()->Count(); ++i) {
            taken.items.push_back(list->Items()->Strings(i));
        }
        taken.itemIndex = list->ItemIndex();
    }
    if (auto* parent = dynamic_cast<TWinControl*>(&control)) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            taken.children.push_back(parent->Controls(i));
        }
    }
    return taken;
}

void PanelState::Restore() const {
    RestoreChecked();
    for (const Control& taken : controls_) {
        RestoreRest(taken);
    }
}

// Ticking one box may untick another (the training modes, a radio group), so
// the boxes are set until they all stand as taken; a few rounds settle them.
void PanelState::RestoreChecked() const {
    for (int round = 0; round < 4; ++round) {
        bool settled = true;
        for (const Control& taken : controls_) {
            auto* button = dynamic_cast<TButtonControl*>(taken.control);
            if (button != nullptr && button->Checked() != taken.checked) {
                SetChecked(*button, taken.checked);
                settled = false;
            }
        }
        if (settled) {
            return;
        }
    }
}

void PanelState::RestoreRest(const Control& taken) {
    TControl& control = *taken.control;
    if (auto* list = dynamic_cast<TComboBox*>(&control)) {
        if (Take(control).items != taken.items) {
            list->Items()->Clear();
            for (const AnsiString& item : taken.items) {
                list->Items()->Add(item);
            }
        }
        list->SetItemIndex(taken.itemIndex);
    }
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        if (edit->Text() != taken.text) {
            edit->SetText(taken.text);
        }
    } else if (control.Caption() != taken.text) {
        control.SetCaption(taken.text);
    }
    control.SetEnabled(taken.enabled);
    control.SetVisible(taken.visible);
    if (Take(control).children != taken.children) {
        for (TControl* child : taken.children) {
            child->BringToFront();
        }
    }
}

std::string PanelState::Difference(TWinControl& panel) const {
    const std::vector<TControl*> now = All(panel);
    if (now.size() != controls_.size()) {
        return "the number of controls";
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (const std::string what = Compare(controls_[i], Take(*now[i])); !what.empty()) {
            return now[i]->Name().ToUtf8() + ": " + what;
        }
    }
    return "";
}

std::string PanelState::Compare(const Control& taken, const Control& now) {
    if (taken.control != now.control) {
        return "another control in its place";
    }
    if (taken.enabled != now.enabled || taken.visible != now.visible) {
        return "enabled or visible";
    }
    if (taken.text != now.text) {
        return "text '" + now.text.ToUtf8() + "', was '" + taken.text.ToUtf8() + "'";
    }
    if (taken.checked != now.checked) {
        return "checked";
    }
    if (taken.items != now.items || taken.itemIndex != now.itemIndex) {
        return "list items or choice";
    }
    if (taken.children != now.children) {
        return "stacking order";
    }
    return "";
}
