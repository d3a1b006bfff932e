#pragma once

#include "training/TrainingDriver.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// What the scripted patient does with the n-th task (0-based) of a training.
using PatientScript = std::function<Response(int taskNumber)>;

// One board as the patient saw it: every picture shown on it and every
// picture asked while it stood.
struct BoardSeen {
    std::set<std::string> pictures;
    std::set<std::string> asked;
    std::size_t episode = 0; // level records closed before it began
    bool resumed = false;    // a board stored earlier, some of it asked before
};

struct SimulatedTraining {
    int tasks = 0; // answered
    bool timeOver = false;
    std::vector<BoardSeen> boards;
};

// Runs one training through the training driver, `secondsPerAnswer` per task,
// the patient pressing Esc after `abortAfter` answers (-1: never), and notes
// the boards the patient saw.
SimulatedTraining SimulateTraining(TTavelkorData& data, const PatientScript& patient, int secondsPerAnswer,
                                   int abortAfter = -1);
