#pragma once

#include "platform/core/AnsiString.h"
#include "training/TavelkorSettings.h"

class TTavelkorPanelForm;

// Copies the settings window's controls into the settings copy and derives
// the set code, the category and the structure. Returns the log entry
// "Właściwości: ..." with the twelve essential values. An edit whose text is
// not a number raises the conversion error.
AnsiString ReadSettingsFrom(const TTavelkorPanelForm& window, TavelkorSettings& settings);

// Writes the settings copy back into the controls, leaving the corrections
// limit, the level-change information, the information panel and the repeat
// switch and delay as they are.
void WriteSettingsTo(const TavelkorSettings& settings, TTavelkorPanelForm& window);
