#pragma once

#include "taskmodel/ModuleIdentity.h"

#include "settings/ThisPanelCont.h"

// The module's settings window. Its panel Panel_Tavelkor holds every
// settings control; the host embeds the panel in its own settings screen or
// shows the whole window as a dialog. The settings are the controls' state.
class TTavelkorPanelForm : public CThisPanelCont {
public:
    explicit TTavelkorPanelForm(TComponent* owner);

    // The module code that prefixes every control name on the panel.
    static constexpr const char* modulePrefix = kTavelkorCode;

    // The settings text: "name=value; " for every value control of the
    // panel, sorted by name.
    AnsiString SettingsText() const;
    // Brings every up-down-bound edit of the panel into its up-down's range.
    void ClampUpDownEdits();

    void FormShow(TComponent* sender);
    void FormClose(TComponent* sender, TCloseAction& action);

    TPanel* Panel_Tavelkor = nullptr;

private:
    // The window and its panel, as the form resource describes them.
    void CreateFormResource();
    // This module's changes to the framework's basic page.
    void AdjustCommonPages();
};
