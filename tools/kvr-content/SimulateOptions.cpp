#include "SimulateOptions.h"

#include "programs/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double kShortestTask = 0.1; // one tick of the window's timer

bool ParseSetting(const std::string& text, SimulateOptions& options) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    options.settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    return true;
}

// One option with its value; false when the value does not fit it.
bool ParseOption(const std::string& option, const std::string& value, SimulateOptions& options) {
    if (option == "--set") {
        return ParseSetting(value, options);
    }
    if (option == "--patient") {
        const std::optional<PatientMode> mode = ParsePatientMode(value);
        options.patient = mode.value_or(options.patient);
        return mode.has_value();
    }
    if (option == "--seed") {
        std::uint32_t seed = 0;
        options.seed = seed;
        return ParseNumber(value, *options.seed);
    }
    if (option == "--max-tasks") {
        return ParseNumber(value, options.maxTasks) && options.maxTasks >= 0;
    }
    if (option == "--seconds-per-task") {
        return ParseNumber(value, options.secondsPerTask) && std::isfinite(options.secondsPerTask) &&
               options.secondsPerTask >= kShortestTask;
    }
    return false;
}

bool KnownOption(const std::string& option) {
    return option == "--set" || option == "--patient" || option == "--seed" || option == "--max-tasks" ||
           option == "--seconds-per-task";
}

} // namespace

int SimulateOptions::AbortAfter() const {
    const int byPatient = patient.kind == PatientMode::Kind::Abort ? patient.count : -1;
    if (byPatient < 0 || maxTasks < 0) {
        return std::max(byPatient, maxTasks);
    }
    return std::min(byPatient, maxTasks);
}

std::optional<SimulateOptions> ParseSimulateOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
    SimulateOptions options;
    bool haveContainer = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (KnownOption(arg)) {
            if (i + 1 == args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            if (!ParseOption(arg, args[++i], options)) {
                error = "bad value for " + arg + ": \"" + args[i] + "\"";
                return std::nullopt;
            }
        } else if (arg.starts_with("--") || haveContainer) {
            error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        } else {
            options.container = arg;
            haveContainer = true;
        }
    }
    if (!haveContainer) {
        error = "no container FILE given";
        return std::nullopt;
    }
    return options;
}
