#pragma once

#include "exercise/ExerciseLayout.h"

#include <filesystem>

class TTavelkorData;
class TTavelkorShowExer;

// The exercise window's design, as a form file holds it: the window's own
// settings, its components with their design settings in the order they lie
// on each other, and the handlers their events are bound to. The components
// are the window's named fields; the slot tables are filled in slot order.
namespace ExerciseWindowDesign {

// Once, with the window: creates its components and the hidden summary
// panel, and binds its handlers. Returns the controls the layout places.
ExerciseScreen Create(TTavelkorShowExer& window);

// The control bar a training starts with, in place of the window's last one,
// at the bottom of the window, its pictures from the container at
// `containerPath`: the replay symbol and the clock as the settings (read from
// the settings window where there is one) ask, the answer buttons hidden, the
// replay symbol replaying through the window's replay button while that is
// enabled.
void BuildControlBar(TTavelkorShowExer& window, const std::filesystem::path& containerPath,
                     const TTavelkorData& data);

} // namespace ExerciseWindowDesign
