#include "SimulateCommand.h"
#include "SimulateEntry.h"

#include "SimulationJson.h"
#include "programs/BoardWarnings.h"
#include "programs/CommandLine.h"
#include "programs/PanelOption.h"

#include "settings/TavelkorPanelForm.h"
#include "training/TavelkorData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>

namespace {

// The host's callback is a plain function: the record it receives is kept
// here until the run prints it.
std::optional<TRN_RESULTS>& ReceivedResults() {
    static std::optional<TRN_RESULTS> received;
    return received;
}

void ReceiveResults(TRN_RESULTS& results) {
    ReceivedResults() = results;
}

// Qt without a display and no sound device, unless the user chose a platform.
void RunHeadless() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KVR_SOUND", "null", 1);
}

std::unique_ptr<TTavelkorData> OpenData(const SimulateOptions& options, std::ostream& err) {
    std::unique_ptr<TTavelkorData> data(
        MakeComponent<TTavelkorData>(nullptr, TTavelkorData::ContainerFile{options.container}));
    if (data->openError == -1) {
        err << "kvr-content: cannot open " << options.container.string() << "\n";
        return nullptr;
    }
    if (data->openError != 0) {
        err << "kvr-content: " << options.container.string() << " holds no content text \"Tavelkor.txt\"\n";
        return nullptr;
    }
    return data;
}

bool ApplySettings(const SimulateOptions& options, TTavelkorPanelForm& form, std::ostream& err) {
    for (const auto& [name, value] : options.settings) {
        const SettingsPanel panel{&form, form.Panel_Tavelkor, TTavelkorPanelForm::modulePrefix};
        if (const std::optional<std::string> refused = SetPanelControl(panel, name, value)) {
            err << "kvr-content: --set " << name << "=" << value << ": " << *refused << "\n";
            return false;
        }
    }
    return true;
}

// The JSON lines of the run's events, and what the summary needs of them.
struct Report {
    explicit Report(std::ostream& stream) : out(stream) {}

    DriverEvents Events(const TTavelkorData& data) {
        DriverEvents events;
        events.onTask = [this, &data](int n, const SngQuest& task, int result) {
            out << simulation_json::Task(n, data.currentLevel, task, result) << '\n';
        };
        events.onAnswer = [this](int n, int chosen, bool correct, std::optional<float> responseTime) {
            out << simulation_json::Answer(n, chosen, correct, responseTime) << '\n';
        };
        events.onEpisode = [this](const TrainingLevel& record, char mark) {
            out << simulation_json::Episode(record, mark) << '\n';
            levels.push_back(record.level);
        };
        return events;
    }

    std::ostream& out;
    std::vector<int> levels;
};

const char* EndText(TrainingEnd end) {
    switch (end) {
    case TrainingEnd::NoTaskLeft:
        return "no task left";
    case TrainingEnd::TimeOver:
        return "training time over";
    case TrainingEnd::Aborted:
        return "Esc";
    case TrainingEnd::NoLevelRecord:
        return "a board that could not be completed (the window shows KONIEC TRENINGU)";
    }
    return "";
}

void PrintSummary(const DrivenTraining& run, const Report& report, const TRN_RESULTS& results,
                  std::ostream& err) {
    err << "tasks: " << run.tasks << ", answered " << run.answers << "; ended by " << EndText(run.end)
        << "\n";
    if (report.levels.empty()) {
        err << "levels: no episode closed\n";
    } else {
        const auto [lowest, highest] = std::minmax_element(report.levels.begin(), report.levels.end());
        err << "levels: " << report.levels.size() << " episodes, from level " << report.levels.front()
            << " to " << report.levels.back() << ", lowest " << *lowest << ", highest " << *highest << "\n";
    }
    char score[32] = {};
    std::snprintf(score, sizeof score, "%.1f", static_cast<double>(results.score));
    err << "score: " << score << " (" << results.correct << " correct, " << results.incorrect << " wrong, "
        << results.timeExpired << " expired, of " << results.total << ")\n";
}

} // namespace

int SimulateContent(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    RunHeadless();
    std::unique_ptr<TTavelkorPanelForm> form;
    const std::unique_ptr<TTavelkorData> data = OpenData(options, err);
    if (!data) {
        return 1;
    }
    form = std::make_unique<TTavelkorPanelForm>(nullptr);
    data->settingsWindow = form.get();
    if (!ApplySettings(options, *form, err)) {
        return 2;
    }
    std::mt19937 patientRandom(options.seed.value_or(std::random_device()()));
    if (options.seed) {
        data->Seed(*options.seed);
    }
    out << simulation_json::Start(form->SettingsText()) << '\n';
    Report report(out);
    data->resultsCallback = ReceiveResults;
    ReceivedResults().reset();
    TrainingDriver driver(*data, DriverTiming{options.secondsPerTask, options.AbortAfter()},
                          report.Events(*data));
    const DrivenTraining run = driver.Run(MakePatient(options.patient, patientRandom));
    const TRN_RESULTS results = ReceivedResults().value_or(TRN_RESULTS{});
    out << simulation_json::Results(results) << '\n';
    PrintSummary(run, report, results, err);
    for (const std::string& warning : BoardWarnings(data->questSets, data->settings.elementCount)) {
        err << warning << '\n';
    }
    return 0;
}

int SimulateArguments(const std::vector<std::string>& args) {
    std::string error;
    const std::optional<SimulateOptions> options = ParseSimulateOptions(args, error);
    if (!options) {
        std::cerr << "kvr-content: simulate: " << error << "\n";
        return BadArguments("kvr-content");
    }
    return SimulateContent(*options, std::cout, std::cerr);
}
