// What a scripted patient knows of the module's windows, on the real
// settings panel and the real tempo dialog.
#include "programs/PatientControls.h"

#include "controlbar/TempoDialog.h"
#include "settings/TavelkorPanelForm.h"

#include "platform/Forms.h"
#include "platform/UiTesting.h"

#include <gtest/gtest.h>

namespace {

TEST(PatientControls, TheMouseAnswersAsThePanelSays) {
    TTavelkorPanelForm window(nullptr);
    const SettingsPanel panel{&window, window.Panel_Tavelkor, TTavelkorPanelForm::modulePrefix};
    EXPECT_TRUE(MouseAnswersOn(panel)) << "on by default";
    window.CkMysz->SetChecked(false);
    EXPECT_FALSE(MouseAnswersOn(panel));
}

// Each tempo the scripted patient may choose is the one the dialog returns.
TEST(PatientControls, EveryTempoOfTheDialogCanBeChosen) {
    TComponent owner(nullptr);
    for (int index = 0; index < kTempoCount; ++index) {
        bool chosen = false;
        kvr::uitest::Post([&] {
            auto& dialog = dynamic_cast<TForm&>(*owner.Components(owner.ComponentCount() - 1));
            chosen = ChooseTempo(dialog, index);
            EXPECT_FALSE(ChooseTempo(dialog, kTempoCount)) << "no fourth tempo";
            dialog.Close();
        });
        EXPECT_EQ(AskTempo(&owner, 2), index + 1);
        EXPECT_TRUE(chosen) << index;
    }
}

} // namespace
