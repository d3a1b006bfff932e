#include "platform/ParamList.h"

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/core/SysUtils.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace {

bool IsContainer(const TControl& control) {
    return typeid(control) == typeid(TPanel) || typeid(control) == typeid(TGroupBox);
}

AnsiString Flag(bool on) {
    return on ? AnsiString("1") : AnsiString("0");
}

// The control's value when its exact class carries one; false for every
// other kind (labels, shapes, buttons, derived classes).
bool ValueOf(const TControl& control, AnsiString& value) {
    const std::type_info& kind = typeid(control);
    if (kind == typeid(TEdit)) {
        value = static_cast<const TEdit&>(control).Text();
    } else if (kind == typeid(TUpDown)) {
        value = IntToStr(static_cast<const TUpDown&>(control).Position());
    } else if (kind == typeid(TComboBox)) {
        value = static_cast<const TComboBox&>(control).Text();
    } else if (kind == typeid(TCheckBox)) {
        value = Flag(static_cast<const TCheckBox&>(control).Checked());
    } else if (kind == typeid(TRadioButton)) {
        value = Flag(static_cast<const TRadioButton&>(control).Checked());
    } else if (kind == typeid(TRadioGroup)) {
        value = IntToStr(static_cast<const TRadioGroup&>(control).ItemIndex());
    } else {
        return false;
    }
    return true;
}

bool ByName(const PARAM& a, const PARAM& b) {
    return a.name < b.name;
}

// Merges `inner` into `list` by name; on equal names the pair already in
// `list` comes first.
void MergeByName(LPAR& list, LPAR inner) {
    std::stable_sort(list.begin(), list.end(), ByName);
    std::stable_sort(inner.begin(), inner.end(), ByName);
    LPAR merged;
    merged.reserve(list.size() + inner.size());
    std::merge(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()),
               std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()),
               std::back_inserter(merged), ByName);
    list = std::move(merged);
}

template <typename Visit> void ForEachUpDown(const TWinControl& container, const Visit& visit) {
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* control = container.Controls(i);
        if (auto* upDown = dynamic_cast<TUpDown*>(control)) {
            visit(*upDown);
        } else if (IsContainer(*control)) {
            ForEachUpDown(static_cast<const TWinControl&>(*control), visit);
        }
    }
}

} // namespace

void CollectParams(const TWinControl* container, LPAR& list) {
    list.clear();
    if (container == nullptr) {
        return;
    }
    for (int i = 0; i < container->ControlCount(); ++i) {
        const TControl* control = container->Controls(i);
        AnsiString value;
        if (IsContainer(*control)) {
            MergeByName(list, CollectParams(static_cast<const TWinControl*>(control)));
        } else if (ValueOf(*control, value)) {
            list.push_back(PARAM{control->Name(), value});
        }
    }
}

LPAR CollectParams(const TWinControl* container) {
    LPAR list;
    CollectParams(container, list);
    return list;
}

void ParamsToText(LPAR& list, AnsiString& text) {
    std::stable_sort(list.begin(), list.end(), ByName);
    text = AnsiString();
    for (const PARAM& pair : list) {
        text += pair.name;
        text += '=';
        text += pair.value;
        text += "; ";
    }
}

AnsiString ParamsToText(LPAR list) {
    AnsiString text;
    ParamsToText(list, text);
    return text;
}

void ClampUpDownEdits(const TWinControl* container) {
    if (container == nullptr) {
        return;
    }
    ForEachUpDown(*container, [](TUpDown& upDown) {
        TEdit* edit = upDown.Associate();
        if (edit == nullptr || edit->Text().IsEmpty()) {
            return;
        }
        const int value = StrToInt(edit->Text());
        if (value > upDown.Max()) {
            edit->SetText(IntToStr(upDown.Max()));
        } else if (value < upDown.Min()) {
            edit->SetText(IntToStr(upDown.Min()));
        }
    });
}
