#include "HostOptions.h"

#include "PatientName.h"

#include "programs/CommandLine.h"
#include "programs/PatientModeText.h"

#include <charconv>
#include <cmath>

namespace {

bool ParseScreen(const std::string& text, HostOptions& options) {
    const std::size_t x = text.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) ||
        !ParseNumber(text.substr(x + 1), height) || width < 320 || height < 240) {
        return false;
    }
    options.screen = std::make_pair(width, height);
    return true;
}

bool ParseSpeed(const std::string& text, HostOptions& options) {
    double speed = 0.0;
    if (text == "max") {
        options.speed = 0.0;
        return true;
    }
    if (!ParseNumber(text, speed) || !std::isfinite(speed) || speed <= 0.0) {
        return false;
    }
    options.speed = speed;
    return true;
}

bool ParseSetting(const std::string& text, HostOptions& options) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    options.settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    return true;
}

// One option with its value; false when the value does not fit it.
bool ParseOption(const std::string& option, const std::string& value, HostOptions& options) {
    if (option == "--module") {
        options.module = value;
        return !value.empty();
    }
    if (option == "--patient" || option == "--probe") {
        options.probe = options.probe || option == "--probe";
        options.patient = value;
        return !value.empty();
    }
    if (option == "--screen") {
        return ParseScreen(value, options);
    }
    if (option == "--speed") {
        return ParseSpeed(value, options);
    }
    if (option == "--autoplay") {
        options.autoplay = value;
        return ParsePatientMode(value, true).has_value();
    }
    if (option == "--input") {
        options.inputGiven = true;
        const std::pair<const char*, ScriptedInput> inputs[] = {
            {"mouse", ScriptedInput::Mouse}, {"touch", ScriptedInput::Touch}, {"keys", ScriptedInput::Keys}};
        for (const auto& [name, input] : inputs) {
            if (value == name) {
                options.input = input;
                return true;
            }
        }
        return false;
    }
    if (option == "--trainings") {
        return ParseNumber(value, options.trainings) && options.trainings >= 1;
    }
    if (option == "--seed") {
        std::uint32_t seed = 0;
        const bool parsed = ParseNumber(value, seed);
        options.seed = seed;
        return parsed;
    }
    if (option == "--set") {
        return ParseSetting(value, options);
    }
    std::filesystem::path* folder = option == "--results-json"  ? &options.resultsJson
                                    : option == "--screenshots" ? &options.screenshots
                                                                : &options.dumpControls;
    *folder = value;
    return !value.empty();
}

bool TakesValue(const std::string& option) {
    for (const char* known :
         {"--module", "--patient", "--probe", "--screen", "--speed", "--autoplay", "--input", "--trainings",
          "--seed", "--set", "--results-json", "--screenshots", "--dump-controls"}) {
        if (option == known) {
            return true;
        }
    }
    return false;
}

// --export, --export-answers, --export-probes and --item-sets: a patient's
// name and a file.
std::optional<HostOptions> ParseExport(const std::vector<std::string>& args, std::string& error) {
    // The roles read from a file are checked against the module's content.
    if (args.size() == 5 && args[0] == "--item-sets" && args[3] == "--module" && !args[4].empty()) {
        std::optional<HostOptions> options = ParseExport({args.begin(), args.begin() + 3}, error);
        if (options) {
            options->module = args[4];
        }
        return options;
    }
    if (args.size() != 3 || args[1].empty() || args[2].empty()) {
        error = args[0] + (args[0] == "--item-sets"
                               ? " wymaga nazwiska pacjenta i pliku CSV (albo - dla wypisania zestawów)"
                               : " takes a patient's name and a CSV file");
        return std::nullopt;
    }
    HostOptions options;
    (args[0] == "--export"           ? options.exportHistory
     : args[0] == "--export-answers" ? options.exportAnswers
     : args[0] == "--export-probes"  ? options.exportProbes
                                     : options.itemSets) =
        std::make_pair(args[1], std::filesystem::path(args[2]));
    return options;
}

// --end-therapy, --dose-target and --add-test: a patient's name and the values.
std::optional<HostOptions> ParsePatientValue(const std::vector<std::string>& args, std::string& error) {
    HostOptions options;
    const std::string& command = args[0];
    const std::size_t count = command == "--add-test" ? 6 : 3;
    if (args.size() != count || args[1].empty()) {
        error =
            command + (command == "--end-therapy"   ? " wymaga nazwiska pacjenta i dnia RRRR-MM-DD"
                       : command == "--dose-target" ? " wymaga nazwiska pacjenta i liczby minut na tydzień"
                                                    : " wymaga nazwiska pacjenta, nazwy testu, dnia "
                                                      "RRRR-MM-DD, wyniku i wyniku najwyższego");
        return std::nullopt;
    }
    if (command == "--end-therapy") {
        if (!ParseDay(args[2])) {
            error = "--end-therapy: " + args[2] + " nie jest dniem w postaci RRRR-MM-DD";
            return std::nullopt;
        }
        options.endTherapy = std::make_pair(args[1], args[2]);
        return options;
    }
    if (command == "--dose-target") {
        int minutes = 0;
        if (!ParseNumber(args[2], minutes) || minutes < 1) {
            error = "--dose-target: " + args[2] + " nie jest liczbą minut (co najmniej 1)";
            return std::nullopt;
        }
        options.doseTarget = std::make_pair(args[1], minutes);
        return options;
    }
    TestResultRequest test{args[1], args[2], args[3], 0.0, 0.0};
    if (test.name.empty() || !ParseDay(test.date) || !ParseNumber(args[4], test.score) ||
        !ParseNumber(args[5], test.maxScore) || !std::isfinite(test.score) || !std::isfinite(test.maxScore) ||
        test.maxScore <= 0.0 || test.score < 0.0 || test.score > test.maxScore) {
        error = "--add-test: potrzebna nazwa testu, dzień RRRR-MM-DD, wynik od 0 do wyniku najwyższego i "
                "wynik najwyższy większy od 0";
        return std::nullopt;
    }
    options.addTest = std::move(test);
    return options;
}

bool ParseDayOption(const std::string& option, const std::string& value, DateRange& range,
                    std::string& error) {
    const std::optional<std::string> day = ParseDay(value);
    if (!day) {
        error = "bad value for " + option + ": \"" + value + "\" (a day is written YYYY-MM-DD)";
        return false;
    }
    (option == "--from" ? range.from : range.to) = *day;
    return true;
}

std::optional<HostOptions> ParseReport(const std::vector<std::string>& args, std::string& error) {
    if (args.size() < 3 || args[1].empty() || args[2].empty() || args[1].starts_with("--") ||
        args[2].starts_with("--")) {
        error = "--report takes a patient's name and a PDF file";
        return std::nullopt;
    }
    ReportRequest report{args[1], args[2], {}};
    HostOptions options;
    for (std::size_t i = 3; i < args.size(); i += 2) {
        if ((args[i] != "--from" && args[i] != "--to" && args[i] != "--module") || i + 1 == args.size()) {
            error = "--report takes only --from YYYY-MM-DD, --to YYYY-MM-DD and --module PATH after its file";
            return std::nullopt;
        }
        if (args[i] == "--module") {
            options.module = args[i + 1];
        } else if (!ParseDayOption(args[i], args[i + 1], report.range, error)) {
            return std::nullopt;
        }
    }
    if (!report.range.from.empty() && !report.range.to.empty() && report.range.from > report.range.to) {
        error = "--from " + report.range.from + " is after --to " + report.range.to;
        return std::nullopt;
    }
    options.report = std::move(report);
    return options;
}

} // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty() && (args[0] == "--export" || args[0] == "--export-answers" ||
                          args[0] == "--export-probes" || args[0] == "--item-sets")) {
        return ParseExport(args, error);
    }
    if (!args.empty() &&
        (args[0] == "--end-therapy" || args[0] == "--dose-target" || args[0] == "--add-test")) {
        return ParsePatientValue(args, error);
    }
    if (!args.empty() && args[0] == "--report") {
        return ParseReport(args, error);
    }
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (!TakesValue(arg)) {
            error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        } else if (i + 1 == args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        } else if (!ParseOption(arg, args[++i], options)) {
            error = "bad value for " + arg + ": \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    if (options.headless && !options.autoplay && !options.help) {
        error = "--headless needs --autoplay: nobody could answer";
        return std::nullopt;
    }
    // A probe runs without a display, as --headless does.
    if (options.probe && !options.autoplay && !options.help) {
        error = "--probe działa bez ekranu i potrzebuje --autoplay: nikt inny nie odpowie";
        return std::nullopt;
    }
    if (options.probe && options.trainings != 1) {
        error = "--probe przeprowadza jedną sesję próbną; --trainings do niej nie pasuje";
        return std::nullopt;
    }
    options.headless = options.headless || options.probe;
    if (options.inputGiven && !options.autoplay) {
        error = "--input mówi, czym odpowiada skryptowany pacjent, i działa tylko z --autoplay";
        return std::nullopt;
    }
    // They record the states of the scripted patient's trainings; the window
    // would leave them unused.
    for (const auto& [option, folder] : {std::pair{"--screenshots", &options.screenshots},
                                         std::pair{"--dump-controls", &options.dumpControls}}) {
        if (!folder->empty() && !options.autoplay && !options.help) {
            error = std::string(option) +
                    " zapisuje stany treningów skryptowanego pacjenta i działa tylko z --autoplay";
            return std::nullopt;
        }
    }
    if (const std::optional<std::string> refused =
            options.patient ? RefusedName(*options.patient) : std::nullopt) {
        error = "--patient: " + *refused;
        return std::nullopt;
    }
    return options;
}

const char* HostHelpText() {
    return R"(Usage:
  kvr-host [--module PATH] [--patient NAME] [--headless] [--screen WxH]
           [--speed N|max] [--autoplay MODE] [--input mouse|touch|keys]
           [--trainings N] [--seed N]
           [--set NAME=VALUE]... [--results-json FILE] [--screenshots DIR]
           [--dump-controls DIR] [--probe PATIENT]
      The therapist's program: loads the exercise module, shows its settings
      panel for the chosen patient and runs trainings in a full-screen
      window. Each patient's settings and training results are kept in
      Dravo/Kelvorium/kvr-host.sqlite below $APPDATA (else $XDG_DATA_HOME,
      else ~/.local/share); the module's log lives below Dravo/Kelvorium.
      Both, like the exports and reports, are readable by their owner only.

      --module PATH      the module (default: kvr_Tavelkor.so beside kvr-host,
                         else the installed one)
      --patient NAME     the patient whose settings and history are used,
                         created when new; without it the window asks, and a
                         headless run uses "demo"; a name with a control
                         character or a text-direction mark is refused
      --headless         no display and no sound (offscreen, silent); needs
                         --autoplay
      --screen WxH       the exercise window's size (default: the screen's;
                         1024x768 headless)
      --speed N|max      the clock N times faster, or as fast as it goes (max,
                         the default with --headless)
      --autoplay MODE    runs --trainings N trainings (default 1) one after
                         another without waiting, then exits; a scripted
                         patient answers with real mouse clicks and keys:
                         correct, wrong, timeout, random:P (correct with
                         probability P), abort:N (Esc after the N-th answer),
                         monkey:N (N random keys and clicks at random moments);
                         time-outs need the response time on
                         (--set CkCzasReakcji=1)
      --input mouse|touch|keys
                         what the scripted patient answers with: mouse clicks
                         at the picture, taps of a touch screen (real touch
                         events from a touch-screen device, put down and
                         lifted at the picture; they answer only with
                         CkEkran ticked, "ekran dotykowy"), or the picture's
                         digit key; without it, clicks when CkMysz ("mysz")
                         is ticked, else keys
      --seed N           seeds the scripted patient and the module's random
                         choices, so runs repeat (on the fast clock)
      --set NAME=VALUE   sets a control of the settings panel as a therapist
                         would (as kvr-content simulate does), after the
                         patient's saved settings are restored
      --results-json FILE
                         one JSON object a line per training: every field of
                         the results record, plus modalResult (what the
                         module's ShowExerForm returned)
      --screenshots DIR  a PNG of the exercise window at every state entry
                         (NNNN-STATE.png) and of the main window; needs
                         --autoplay
      --dump-controls DIR
                         the exercise window's controls as JSON at every state
                         entry (NNNN-STATE.json); needs --autoplay
      --probe PATIENT    runs the patient's next probe ("sesja próbna")
                         instead of trainings, without a display as
                         --headless does (it needs --autoplay): every item of
                         his trained and control sets asked once, in an order
                         fixed by the probe's number, without feedback or
                         level change; kept as a probe with its number, the
                         saved level and settings left as they were. Exit 2
                         when neither set holds an item of the content, 4 for
                         a patient not in the database. A headless training
                         of a patient with a trained set before his first
                         training with it and fewer than 3 probes says so in
                         one line on standard error and goes on.
  kvr-host --export PATIENT FILE.csv
      Writes the patient's training history as CSV.
  kvr-host --export-answers PATIENT FILE.csv
      Writes every answer of the patient as CSV, one line an answer, with the
      columns patient,trainingStart,taskType,category,level,item,pictures,
      correctSlot,chosenSlot,outcome,responseMs,replays,device (outcome:
      right, wrong, timeout, skipped or aborted; pictures: the board's picture
      names in slot order, "|" between them; responseMs empty when not timed;
      device: mouse, touch, keyboard or bar, empty when nothing was chosen;
      chosenRelation as in --export-probes, empty for answers kept before the
      item sets or from a module without them).
  kvr-host --item-sets PATIENT FILE.csv [--module PATH]
      Sets the roles of the items the file names (the others keep theirs):
      a header taskType,category,level,item,set, then one item a line,
      named by its first four fields as the answers export writes them, and
      its set trained ("ćwiczone"), control ("kontrolne": only probed,
      never trained) or none. Each change is dated and kept in the history.
      The items are checked against the module's content: an unknown item or
      set, a line of other fields or an item named twice is refused naming
      its line (the header is line 1) with exit 2, and nothing changes.
  kvr-host --item-sets PATIENT -
      Writes the patient's items that have a role in the same form to
      standard output.
  kvr-host --end-therapy PATIENT YYYY-MM-DD
      Marks the therapy ended on that day: the probes on later days are
      maintenance probes (those before the first training with a trained set
      are the baseline, the others therapy probes).
  kvr-host --dose-target PATIENT MINUTES
      The minutes a week the patient is to practise (at least 1).
  kvr-host --add-test PATIENT NAME YYYY-MM-DD SCORE MAX
      Adds a standardised test's result (e.g. "Rozumienie słów" 2027-01-03
      27 30): a score from 0 to MAX, MAX above 0.
  kvr-host --export-probes PATIENT FILE.csv
      Writes every answered task of the patient's probes as CSV, one line an
      answer, with the columns patient,probe,phase,date,item,set,correct,
      responseMs,chosenRelation: probe the probe's number 1, 2, … in the
      order they ran; phase baseline, therapy or maintenance; date the
      probe's start as the other exports write it; item as the answers
      export; set trained or control; correct 1 or 0; responseMs empty when
      not timed; chosenRelation related (a picture of the item's own
      category chosen), unrelated (of another), empty for a right answer or
      none chosen. Skipped and cut-short tasks count nothing and have no
      line.
  kvr-host --report PATIENT FILE.pdf [--from YYYY-MM-DD] [--to YYYY-MM-DD]
           [--module PATH]
      Writes the patient's report (Polish, A4) for the period, both days
      included (without them: all his trainings): trainings and time worked,
      the table of trainings, the plots, right answers per task type and
      category, the most missed items with their pictures, the settings at
      the end of the period in the words of the module's panel (the module
      is loaded, not initialised; without it, or when it cannot tell them,
      the settings keep the names of the settings text).
  kvr-host --help
      This text.

Exit status: 0 every training ran; 1 the module could not initialise (its
container is missing); 2 bad options, a setting the panel refuses, an
item-sets file refused, or a probe with nothing to ask; 3 the module cannot
be loaded or lacks an export; 4 --export, --export-answers, --export-probes,
--report, --item-sets, --end-therapy, --dose-target, --add-test or --probe
without a usable database, without that patient, or a file that cannot be
written (nothing is written then); 5 no training was started
because neither the database nor a file (unsaved-results.jsonl beside the
database, else below $XDG_STATE_HOME, else ~/.local/state) could keep its
results, or because the disk has no room for them.
)";
}
