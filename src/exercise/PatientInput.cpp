#include "exercise/PatientInput.h"

#include "platform/Controls.h"

using enum TrainingState;
using Kind = InputCommand::Kind;

namespace PatientInput {

namespace {

InputCommand Command(Kind kind) {
    InputCommand command;
    command.kind = kind;
    return command;
}

InputCommand Move(SelectionGrid::Arrow arrow) {
    InputCommand command = Command(Kind::Move);
    command.arrow = arrow;
    return command;
}

InputCommand Answer(int slot) {
    InputCommand command = Command(Kind::Answer);
    command.slot = slot;
    return command;
}

// The keys that act whatever the keyboard setting says.
InputCommand CommandKey(unsigned short key, TrainingState state) {
    switch (key) {
    case VK_ADD:
        return Command(state == stAnswer ? Kind::Skip : Kind::None);
    case VK_MULTIPLY:
        return Command(state != stPause ? Kind::Tempo : Kind::None);
    case VK_ESCAPE:
        return Command(state == stEnd ? Kind::Close : Kind::Abort);
    case VK_PAUSE:
        if (state == stPause) {
            return Command(Kind::Resume);
        }
        return Command(state != stEnd && state != stAnswered ? Kind::Pause : Kind::None);
    default:
        return Command(Kind::None);
    }
}

} // namespace

InputCommand FromKeyDown(unsigned short key, const InputSituation& now) {
    if (key == VK_ADD || key == VK_MULTIPLY || key == VK_ESCAPE || key == VK_PAUSE) {
        return CommandKey(key, now.state);
    }
    if (!now.keyboardOn || now.state != stAnswer) {
        return Command(Kind::None);
    }
    switch (key) {
    case VK_LEFT:
        return Move(SelectionGrid::Arrow::Left);
    case VK_UP:
        return Move(SelectionGrid::Arrow::Up);
    case VK_RIGHT:
        return Move(SelectionGrid::Arrow::Right);
    case VK_DOWN:
        return Move(SelectionGrid::Arrow::Down);
    default:
        return Command(Kind::None);
    }
}

InputCommand FromKeyPress(char key, const InputSituation& now) {
    if (!now.keyboardOn || now.state == stPause) {
        return Command(Kind::None);
    }
    if (key >= '1' && key <= '0' + now.pictureCount) {
        return Answer(key - '0');
    }
    if ((key == '0' || key == '\r') && now.selection >= 1 && now.selection <= now.pictureCount) {
        return Answer(now.selection);
    }
    return Command(key == ' ' && now.replayOn ? Kind::Replay : Kind::None);
}

InputCommand FromClick(TrainingState state) {
    switch (state) {
    case stInstruction:
        return Command(Kind::StartTasks);
    case stAnswer:
        return Command(Kind::AnswerClick);
    case stResult:
        return Command(Kind::NextTask);
    case stEnd:
        return Command(Kind::Close);
    default:
        return Command(Kind::None);
    }
}

} // namespace PatientInput
