#pragma once

#include "training/TavelkorData.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// What a scripted patient does with the n-th task of a training.
enum class Response { Right, Wrong, TimeOut };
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
    int tasks = 0;
    bool timeOver = false;
    std::vector<BoardSeen> boards;
};

// Runs one training through the data module as the exercise window does:
// clears the records, starts a level, then takes tasks until none is left,
// the training time (`secondsPerAnswer` per answer) is used up, or the
// patient aborts after `abortAfter` answers (-1: never). A time-out is
// recorded twice, the second time with the correct position, and the
// correct count is then taken back. FinishTraining ends it.
SimulatedTraining SimulateTraining(TTavelkorData& data, const PatientScript& patient, int secondsPerAnswer,
                                   int abortAfter = -1);
