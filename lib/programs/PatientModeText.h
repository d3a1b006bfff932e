#pragma once

#include <optional>
#include <string>

// A scripted patient as the command lines name it.
struct PatientMode {
    enum class Kind { Correct, Wrong, TimeOut, Random, Abort, Monkey };
    Kind kind = Kind::Random;
    double probability = 0.8; // Random: of a correct answer
    int count = -1;           // Abort: Esc after this many answers; Monkey: random inputs
};

// "correct", "wrong", "timeout", "random:P" (0 <= P <= 1), "abort:N" (N >= 0)
// and, when `withMonkey`, "monkey:N" (N >= 0); nothing for anything else.
std::optional<PatientMode> ParsePatientMode(const std::string& text, bool withMonkey = false);
