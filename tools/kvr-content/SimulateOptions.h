#pragma once

#include "PatientMode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The command line of kvr-content simulate.
struct SimulateOptions {
    std::filesystem::path container;
    std::vector<std::pair<std::string, std::string>> settings; // --set NAME=VALUE, in order
    PatientMode patient;
    std::optional<std::uint32_t> seed;
    int maxTasks = -1; // Esc after this many answers; -1 no limit
    double secondsPerTask = 5.0;

    // Esc after this many answers, by the patient or by --max-tasks, the
    // earlier of the two; -1 never.
    int AbortAfter() const;
};

// The options after "simulate"; nothing, with the reason in `error`, for a
// command line that does not parse.
std::optional<SimulateOptions> ParseSimulateOptions(const std::vector<std::string>& args, std::string& error);
