#include "exercise/TrainingState.h"

using enum TrainingState;

const char* StateName(TrainingState state) {
    switch (state) {
    case stInstruction:
        return "stInstruction";
    case stPictures:
        return "stPictures";
    case stPresentation:
        return "stPresentation";
    case stRecording:
        return "stRecording";
    case stAnswer:
        return "stAnswer";
    case stTimeExpired:
        return "stTimeExpired";
    case stAnswered:
        return "stAnswered";
    case stWrong:
        return "stWrong";
    case stResult:
        return "stResult";
    case stNextTask:
        return "stNextTask";
    case stPause:
        return "stPause";
    case stEnd:
        return "stEnd";
    case stNone:
        return "stNone";
    }
    return "";
}
