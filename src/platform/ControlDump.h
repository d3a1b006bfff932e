#pragma once

#include "Controls.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kvr {

// The controls below `root` as one JSON object (UTF-8, no line feed), for
// tests and outside checks of what a window shows. First `leadingFields`
// when not empty (JSON members written by the caller, such as
// "\"state\":4,\"stateName\":\"stAnswer\""; members that do not read as
// JSON throw an Exception), then "clientWidth" and
// "clientHeight" of the root, then "controls": one object per control below
// the root in child order, depth first (the controls on a panel follow the
// panel), each with
//   name, class (the control's own class, "TLabel"), parent (its name),
//   left, top, width, height (pixels in the root's client coordinates, however
//   deeply the control lies), visible (its own flag), enabled,
//   caption (text for edits and combo boxes), fontName, fontSize (points),
//   fontBold, fontColor, color,
//   and for shapes penColor, penWidth, penStyle, brushColor, brushStyle.
// Colours are TColor integers 0x00BBGGRR, system colours resolved to the
// colour they stand for; styles are their names ("psClear", "bsSolid").
std::string ControlDumpJson(const TWinControl& root, std::string_view leadingFields = {});

// Writes ControlDumpJson to `file`; false when the file cannot be written.
bool WriteControlDump(const TWinControl& root, const std::filesystem::path& file,
                      std::string_view leadingFields = {});

} // namespace kvr
