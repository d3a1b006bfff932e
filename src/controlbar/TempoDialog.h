#pragma once

class TComponent;

// The modal dialog "Przyspieszenie": three radio buttons for the task tempo,
// the current one (1..3) checked. Returns the tempo checked when the dialog
// closes, however it is closed, or 0 when none is.
int AskTempo(TComponent* owner, int currentTempo);
