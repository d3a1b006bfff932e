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
// A left click (press and release) at (x, y) of the window's client area,
// handed to the toolkit as the window system hands it a real click, so that
// it goes where a click on the screen goes: to the control on top at that
// point (windowed controls above the graphic ones of the same parent, later
// ones above earlier ones; hidden controls are not hit; a disabled control
// swallows the click; with nothing else there, the window gets it). While a
// modal form is open, a click on another window is lost, as on the screen.
// The window (a form, or any control on one) must be shown; a point outside
// it raises std::out_of_range, a window not shown std::logic_error. Works on
// a real display as offscreen. Successive calls are single clicks, never a
// double click.
void ClickAt(TWinControl& window, int x, int y);
// A left click at (x, y) of the control, or at its centre, sent straight to
// the control without hit testing: a control lying over that point (a
// transparent caption over a picture) does not get in the way as it would on
// the screen. ClickAt is the one that behaves like the screen.
void Click(TControl& control, int x, int y);
void Click(TControl& control);
// A finger of a touch screen at (x, y) of the window's client area, handed to
// the toolkit as the window system hands it a real touch (from a touch-screen
// device): put down, moved to, lifted at. It goes where a touch on the screen
// goes, to the form (or the control) that takes touch, else through the
// toolkit's mouse emulation. One finger; the same checks as ClickAt.
void TouchDown(TWinControl& window, int x, int y);
void TouchMove(TWinControl& window, int x, int y);
void TouchUp(TWinControl& window, int x, int y);
// Down and up at one point.
void TapAt(TWinControl& window, int x, int y);
// Runs the action from the event loop the next time one runs (a modal loop,
// ProcessMessages), as a timer or a posted message would.
void Post(std::function<void()> action);
// Lets waiting events (painting, window changes, deferred deletes) happen.
void Flush();
// The window and everything on it are no longer painted; input goes where it
// went before. For tests that drive a window a great many times and never
// look at it (a fuzz target): a button repaints itself, and what lies
// beneath it, the moment it is pressed, which costs more than all the rest
// of a click.
void StopPainting(TWinControl& window);

} // namespace kvr::uitest
