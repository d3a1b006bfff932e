#pragma once

#include "exercise/SelectionGrid.h"
#include "exercise/TrainingState.h"

// What the exercise window does for a key or a click of the patient.
struct InputCommand {
    enum class Kind {
        None,
        StartTasks, // from the instruction to the first task
        NextTask,
        AnswerClick, // the clicked control is the answer (or the window's background)
        Answer,      // with the picture of `slot`
        Move,        // the selection, by `arrow`
        Replay,
        Skip,
        Tempo,
        Pause,
        Resume,
        Abort, // the end of the training before its time
        Close, // the window, from the end message
    };
    Kind kind = Kind::None;
    int slot = 0;
    SelectionGrid::Arrow arrow = SelectionGrid::Arrow::Left;
};

// Where the window stands when the patient acts.
struct InputSituation {
    TrainingState state = TrainingState::stNone;
    bool keyboardOn = false; // keyboard answers
    int pictureCount = 0;
    int selection = 0; // the selected slot, 1-based
    bool replayOn = false;
};

// The patient's keys and clicks turned into the window's commands: which
// command an input stands for in which state. It only decides; the window
// runs the command.
namespace PatientInput {

// Key-down, with the virtual key code.
InputCommand FromKeyDown(unsigned short key, const InputSituation& now);
// Key-press, with the character.
InputCommand FromKeyPress(char key, const InputSituation& now);
// A click on a picture, on the window or a key's answer.
InputCommand FromClick(TrainingState state);

} // namespace PatientInput
