#pragma once

#include "training/TrainingDriver.h"

#include <optional>
#include <random>
#include <string>

// The scripted patients of kvr-content simulate.
struct PatientMode {
    enum class Kind { Correct, Wrong, TimeOut, Random, Abort };
    Kind kind = Kind::Random;
    double probability = 0.8; // Random: of a correct answer
    int abortAfter = -1;      // Abort: Esc after this many answers
};

// "correct", "wrong", "timeout", "random:P" (0 <= P <= 1) or "abort:N"
// (N >= 0); nothing for anything else.
std::optional<PatientMode> ParsePatientMode(const std::string& text);

// The patient of `mode`, drawing its choices from `random`, which must
// outlive it. A wrong answer points at another picture on the screen; the
// aborting patient answers like the default random one until Esc.
ScriptedPatient MakePatient(const PatientMode& mode, std::mt19937& random);
