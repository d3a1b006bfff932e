#pragma once

// The states of a training in the exercise window. Number 5 is not used.
enum class TrainingState : unsigned char {
    stInstruction = 0,
    stPictures = 1,
    stPresentation = 2,
    stRecording = 3,
    stAnswer = 4,
    stTimeExpired = 6,
    stAnswered = 7,
    stWrong = 8,
    stResult = 9,
    stNextTask = 10,
    stPause = 11,
    stEnd = 12,
    stNone = 255,
};

// "stAnswer" and the like; "" for a value that is no state.
const char* StateName(TrainingState state);
