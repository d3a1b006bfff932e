#pragma once

class TTavelkorShowExer;

// The exercise window's design, as a form file holds it: the window's own
// settings, its components with their design settings in the order they lie
// on each other, and the handlers their events are bound to. The components
// are the window's named fields; the slot tables are filled in slot order.
namespace ExerciseWindowDesign {

// Once, with the window: creates its components and the hidden summary
// panel, and binds its handlers.
void Create(TTavelkorShowExer& window);

} // namespace ExerciseWindowDesign
