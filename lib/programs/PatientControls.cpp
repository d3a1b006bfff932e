#include "programs/PatientControls.h"

#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/core/SysUtils.h"

#include <array>

bool MouseAnswersOn(const SettingsPanel& panel) {
    const auto* mouse = dynamic_cast<const TCheckBox*>(panel.form->FindComponent(panel.prefix + "CkMysz"));
    return mouse != nullptr && mouse->Checked();
}

TControl* AnswerPicture(const TForm& window, int slot) {
    return dynamic_cast<TControl*>(window.FindComponent("AnsImage" + IntToStr(slot)));
}

bool ChooseTempo(const TForm& dialog, int index) {
    static constexpr std::array<const char*, kTempoCount> kTempos = {"RBWolne", "RBNormalne", "RBSzybkie"};
    if (index < 0 || index >= kTempoCount) {
        return false;
    }
    auto* tempo = dynamic_cast<TRadioButton*>(dialog.FindComponent(kTempos[static_cast<std::size_t>(index)]));
    if (tempo != nullptr) {
        tempo->SetChecked(true);
    }
    return tempo != nullptr;
}
