#pragma once

#include "DateRange.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// --report PATIENT FILE.pdf [--from YYYY-MM-DD] [--to YYYY-MM-DD]
struct ReportRequest {
    std::string patient;
    std::filesystem::path file;
    DateRange range;
};

// What the scripted patient answers with (--input): by the settings (a
// click when "mysz" is ticked, else the picture's digit key), or always
// clicks, taps of a touch screen, digit keys.
enum class ScriptedInput { BySettings, Mouse, Touch, Keys };

// The command line of kvr-host.
struct HostOptions {
    std::filesystem::path module; // empty: kvr_Tavelkor.so beside kvr-host
    std::optional<std::string> patient;
    bool headless = false;
    std::optional<std::pair<int, int>> screen; // the exercise window's client size
    // How many times faster than real the clock runs; 0 as fast as it goes.
    std::optional<double> speed;
    std::optional<std::string> autoplay; // the scripted patient's mode, as given
    ScriptedInput input = ScriptedInput::BySettings;
    bool inputGiven = false; // --input was given
    int trainings = 1;
    std::optional<std::uint32_t> seed;
    std::vector<std::pair<std::string, std::string>> settings; // --set NAME=VALUE, in order
    std::filesystem::path resultsJson;
    std::filesystem::path screenshots;
    std::filesystem::path dumpControls;
    // --export PATIENT FILE.csv
    std::optional<std::pair<std::string, std::filesystem::path>> exportHistory;
    // --export-answers PATIENT FILE.csv
    std::optional<std::pair<std::string, std::filesystem::path>> exportAnswers;
    std::optional<ReportRequest> report;
    bool help = false;
};

// Nothing, with the reason in `error`, for a command line that does not
// parse or asks for what cannot be done (a headless run without autoplay).
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
const char* HostHelpText();
