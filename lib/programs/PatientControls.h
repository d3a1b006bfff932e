#pragma once

#include "programs/PanelOption.h"

class TControl;
class TForm;

// What a scripted patient in front of the module's exercise window knows of
// it: the states it acts in (as the window's state events number them), the
// answer pictures, the tempo dialog's buttons and the setting that lets the
// mouse answer. A program's scripted patient names no control of its own.
inline constexpr int kInstructionState = 0; // a click on the window goes on
inline constexpr int kAnswerState = 4;      // a picture is to be chosen
inline constexpr int kEndState = 12;        // Esc closes the window
inline constexpr int kAnswerSlots = 6;
inline constexpr int kTempoCount = 3; // slow, normal, fast

// Whether the settings panel lets the patient answer with the mouse.
bool MouseAnswersOn(const SettingsPanel& panel);
// The picture of answer slot `slot` (1..kAnswerSlots) in the exercise
// window, or null.
TControl* AnswerPicture(const TForm& window, int slot);
// Checks tempo `index` (0..kTempoCount-1) in the tempo dialog the window's
// "*" key opens; false when `dialog` has no such button.
bool ChooseTempo(const TForm& dialog, int index);
