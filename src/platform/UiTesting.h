#pragma once

#include "Controls.h"

#include <functional>
#include <string_view>

// Input as the keyboard and the mouse deliver it, for tests that drive
// windows without a person (offscreen). An exception raised by a handler
// comes out of the call that delivered the input.
namespace kvr::uitest {

// A key press and release on the control, named as Qt names keys ("Esc",
// "Pause", "Left", "Return", "Space", "5", "A", "+", "*"); `keypad` for the
// key of the numeric pad.
void PressKey(TWinControl& target, std::string_view keyName, bool keypad = false);
// Types the text, one key press per character.
void Type(TWinControl& target, const AnsiString& text);
// A left click at (x, y) of the control, or at its centre.
void Click(TControl& control, int x, int y);
void Click(TControl& control);
// Runs the action from the event loop the next time one runs (a modal loop,
// ProcessMessages), as a timer or a posted message would.
void Post(std::function<void()> action);
// Lets waiting events (painting, window changes, deferred deletes) happen.
void Flush();

} // namespace kvr::uitest
