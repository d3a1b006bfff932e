#pragma once

#include "DatabaseUrl.h"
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

// --add-test PATIENT NAME YYYY-MM-DD SCORE MAX
struct TestResultRequest {
    std::string patient;
    std::string name;
    std::string date;
    double score = 0.0;
    double maxScore = 0.0;
};

// What the scripted patient answers with (--input): by the settings (a
// click when "mysz" is ticked, else the picture's digit key), or always
// clicks, taps of a touch screen, digit keys.
enum class ScriptedInput { BySettings, Mouse, Touch, Keys };

// The command line of kvr-host.
struct HostOptions {
    // --database URL, before or after any command; nothing: the program's
    // own SQLite file.
    std::optional<DatabaseUrl> database;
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
    // --item-sets PATIENT FILE.csv, or "-" for the roles on standard output
    std::optional<std::pair<std::string, std::filesystem::path>> itemSets;
    bool probe = false; // --probe PATIENT: the patient's next probe instead of trainings
    // --end-therapy PATIENT YYYY-MM-DD
    std::optional<std::pair<std::string, std::string>> endTherapy;
    // --export-probes PATIENT FILE.csv
    std::optional<std::pair<std::string, std::filesystem::path>> exportProbes;
    // --dose-target PATIENT MINUTES
    std::optional<std::pair<std::string, int>> doseTarget;
    std::optional<TestResultRequest> addTest;
    bool help = false;
};

// Nothing, with the reason in `error`, for a command line that does not
// parse or asks for what cannot be done (a headless run without autoplay).
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
const char* HostHelpText();
