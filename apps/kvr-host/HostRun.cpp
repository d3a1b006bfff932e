#include "HostRun.h"

#include "AnswersCsv.h"
#include "Autoplay.h"
#include "HostFiles.h"
#include "HostSession.h"
#include "HostViews.h"
#include "ModuleLoader.h"
#include "PolishQuotes.h"
#include "ResultsText.h"
#include "programs/ResultsJson.h"

#include "platform/EventLoop.h"
#include "platform/Forms.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RandomSeed.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeadlessPatient = "demo";

// Qt without a display, on a screen of the exercise window's size, and no
// sound device. The screen is described in a file the offscreen platform reads
// when the application object is made; the file is this process's own (two
// programs started at once on one folder would otherwise read each other's
// half-written file) and goes once it has been read. Without a writable folder
// the offscreen screen keeps its own size.
void RunHeadless(const HostOptions& options, const fs::path& folder, std::ostream& err) {
    const auto [width, height] = options.screen.value_or(std::make_pair(1024, 768));
    const fs::path config = folder / ("offscreen-screen-" + std::to_string(getpid()) + ".json");
    std::ofstream out(config);
    out << R"({"screens":[{"name":"kvr","x":0,"y":0,"width":)" << width << R"(,"height":)" << height
        << R"(,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})";
    out.close();
    std::string platform = "offscreen:configfile=" + config.string();
    if (!out) {
        err << "kvr-host: nie można zapisać pliku " << config.string()
            << "; ekran bez wyświetlacza ma swój domyślny rozmiar\n";
        platform = "offscreen";
    }
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    setenv("KVR_SOUND", "null", 1);
    kvr::EnsureEventLoop();
    std::error_code ignored;
    fs::remove(config, ignored);
}

// Dravo/Kelvorium below the application-data folder (else beside kvr-host),
// created with every missing folder above it, each one its owner's only:
// the module's log lives below it, and the patients' database.
fs::path ProgramFolder() {
    const fs::path folder = kvr::AppDataFolder().value_or(kvr::HostFolder()) / "Dravo" / "Kelvorium";
    kvr::CreatePrivateDirs(folder);
    return folder;
}

fs::path DatabaseFile(const fs::path& folder) {
    return folder / "kvr-host.sqlite";
}

// The database; `notice` says what was met in it and where (of `unsaved`)
// the results go when it cannot take them.
std::unique_ptr<PatientStore> OpenStore(const fs::path& folder, const UnsavedResults& unsaved,
                                        std::string& notice) {
    std::unique_ptr<PatientStore> store =
        PatientStore::Open(DatabaseFile(folder), notice, {}, kCheckWaitAtStart);
    if (!store || store->ReadOnly()) {
        const std::optional<fs::path> place = unsaved.Reserve().file;
        notice += place ? " Wyniki treningów będą zapisywane w pliku " + Quoted(place->string()) +
                              ", a do historii trafią przy następnym uruchomieniu programu, które będzie "
                              "mogło pisać do bazy."
                        : std::string(" Wyników treningów nie można zapisać także w żadnym pliku.");
    }
    return store;
}

// What a command on one patient's data does with the database and the
// patient's id; false when its file could not be written (the reason on `err`).
using PatientCommand = std::function<bool(PatientStore& store, long long patient, std::ostream& err)>;

// Opens the database (results kept in files beside it imported first) and
// runs `command` on the patient; nothing is written for an unknown patient.
int OnPatient(const std::string& patient, const PatientCommand& command, std::ostream& err) {
    const fs::path database = DatabaseFile(ProgramFolder());
    std::string notice;
    std::unique_ptr<PatientStore> store = PatientStore::Open(database, notice);
    if (!notice.empty()) {
        err << "kvr-host: " << notice << "\n";
    }
    if (!store) {
        return kExitNoDatabase;
    }
    if (!store->ReadOnly()) {
        if (const std::string imported = UnsavedResults::For(database).Import(*store).Text();
            !imported.empty()) {
            err << "kvr-host: " << imported << "\n";
        }
    }
    const std::optional<long long> id = store->FindPatient(patient);
    if (!id) {
        err << "kvr-host: w bazie danych " << database.string() << " nie ma pacjenta „" << patient << "”\n";
        return kExitNoDatabase;
    }
    return command(*store, *id, err) ? kExitDone : kExitNoDatabase;
}

// A command's file, or why it could not be written.
bool Written(bool written, const std::string& error, std::ostream& err) {
    if (!written) {
        err << "kvr-host: " << error << "\n";
    }
    return written;
}

// The therapist's views, or nothing with the reason on `err`.
const HostViews* Views(std::ostream& err) {
    std::string error;
    const HostViews* views = LoadHostViews(error);
    if (views == nullptr) {
        err << "kvr-host: cannot use " << kHostViewsLibrary << ": " << error << "\n";
    }
    return views;
}

enum class Exported { History, Answers };

int ExportCsv(const std::pair<std::string, fs::path>& request, Exported what, std::ostream& err) {
    const auto& [patient, file] = request;
    return OnPatient(
        patient,
        [&](PatientStore& store, long long id, std::ostream& out) {
            std::string error;
            const bool written =
                what == Exported::History
                    ? WriteHistoryCsv(patient, store.History(id, {}, HistorySettings::With), file, error)
                    : WriteAnswersCsv(patient, store.Answers(id), file, error);
            return Written(written, error, out);
        },
        err);
}

// The report needs fonts and painting, not a display. The module, loaded
// but not initialised, tells the settings in its panel's words; without it
// they keep the names of the settings text.
int WriteReport(const ReportRequest& report, const fs::path& modulePath, std::ostream& err) {
    const HostViews* views = Views(err);
    if (views == nullptr) {
        return kExitNoModule;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    kvr::EnsureEventLoop();
    std::string loadError;
    const std::unique_ptr<LoadedModule> module = LoadedModule::Open(modulePath, loadError);
    if (!module) {
        err << "kvr-host: nie można wczytać modułu " << modulePath.string() << " (" << loadError
            << "); ustawienia w raporcie mają nazwy z tekstu ustawień\n";
    }
    const ModuleSettings settings = module ? ModuleSettings(module->Exports()) : ModuleSettings();
    return OnPatient(
        report.patient,
        [&](PatientStore& store, long long id, std::ostream& out) {
            std::string error;
            return Written(views->writeReport(store, id, report, settings, error), error, out);
        },
        err);
}

// The clock of the run: as fast as it goes headless, else real unless told.
std::unique_ptr<kvr::Clock> MakeClock(const HostOptions& options) {
    const double speed = options.speed.value_or(options.headless ? 0.0 : 1.0);
    if (speed == 0.0) {
        return std::make_unique<kvr::FastClock>(Now());
    }
    if (speed != 1.0) {
        return std::make_unique<kvr::ScaledClock>(speed);
    }
    return nullptr;
}

// One line of --results-json per training.
class ResultsFile {
public:
    explicit ResultsFile(const fs::path& path) {
        if (!path.empty()) {
            out_.open(path, std::ios::binary | std::ios::trunc);
        }
    }
    void Write(const std::optional<TRN_RESULTS>& results, int modalResult) {
        if (out_.is_open()) {
            Json line = results ? ResultsJson(*results) : Json{{"event", "results"}};
            line["modalResult"] = modalResult;
            out_ << JsonText(line) << '\n' << std::flush;
        }
    }

private:
    std::ofstream out_;
};

// Before a training, settings another program saved meanwhile are taken,
// with the command line's --set over them.
bool TakeNewerSettings(HostSession& session, const HostOptions& options, std::ostream& err) {
    if (!session.StoredSettingsNewer()) {
        return true;
    }
    err << "kvr-host: ustawienia pacjenta „" << session.PatientName()
        << "” zapisał w tym czasie inny program; ten trening zaczyna od nich (z --set)\n";
    session.UseStoredSettings();
    return session.ApplySettings(options.settings);
}

// Every results record the module hands over gets its line, so a training
// whose callback never came, or came twice, shows in the file.
int RunTrainings(HostSession& session, const HostOptions& options, std::ostream& out, std::ostream& err) {
    ResultsFile results(options.resultsJson);
    int recorded = 0; // state entries recorded in the run, numbered on across its trainings
    for (int n = 0; n < options.trainings; ++n) {
        if (!TakeNewerSettings(session, options, err)) {
            return kExitBadOptions;
        }
        std::vector<TRN_RESULTS> received;
        session.onResults = [&received](const TRN_RESULTS& record) { received.push_back(record); };
        Autoplay patient(session, ParsePatientMode(*options.autoplay, true).value(),
                         options.seed.value_or(std::random_device()()) + static_cast<unsigned>(n),
                         options.input);
        patient.SetRecording(options.screenshots, options.dumpControls, recorded);
        const int modalResult = session.RunTraining();
        if (modalResult == HostSession::kTrainingNotStarted) {
            session.onResults = nullptr;
            return kExitNoPlaceForResults;
        }
        if (received.empty()) {
            results.Write(std::nullopt, modalResult);
            out << "trening " << n + 1 << ": bez wyników (ShowExerForm zwróciła " << modalResult << ")\n";
        }
        for (const TRN_RESULTS& record : received) {
            results.Write(record, modalResult);
            out << "trening " << n + 1 << ": " << ResultsLine(record) << "\n";
        }
    }
    session.onResults = nullptr;
    if (!options.screenshots.empty()) {
        if (const HostViews* views = Views(err)) {
            views->grabWindow(session, options.screenshots / "main-window.png");
        }
    }
    return kExitDone;
}

} // namespace

int RunHost(const HostOptions& options, std::ostream& out, std::ostream& err) {
    if (options.exportHistory) {
        return ExportCsv(*options.exportHistory, Exported::History, err);
    }
    if (options.exportAnswers) {
        return ExportCsv(*options.exportAnswers, Exported::Answers, err);
    }
    if (options.report) {
        return WriteReport(*options.report, ModulePath(options), err);
    }
    // Without a scripted patient the therapist's window shows: its library
    // is loaded first, so that a program without it stops before it starts.
    const HostViews* window = nullptr;
    if (!options.autoplay) {
        window = Views(err);
        if (window == nullptr) {
            return kExitNoModule;
        }
    }
    const fs::path folder = ProgramFolder();
    if (options.headless) {
        RunHeadless(options, folder, err);
    } else {
        Application->Initialize(); // real message boxes
    }
    const std::unique_ptr<kvr::Clock> clock = MakeClock(options);
    kvr::FixRandomSeed(options.seed);
    kvr::InstallClock(clock.get());
    const fs::path modulePath = ModulePath(options);
    std::string error;
    const std::unique_ptr<LoadedModule> module = LoadedModule::Open(modulePath, error);
    if (!module) {
        err << "kvr-host: nie można użyć modułu " << modulePath.string() << ": " << error << "\n";
        kvr::InstallClock(nullptr);
        return kExitNoModule;
    }
    int status = kExitDone;
    {
        const UnsavedResults unsaved = UnsavedResults::For(DatabaseFile(folder));
        std::string notice;
        HostSession session(module->Exports(), OpenStore(folder, unsaved, notice), err);
        if (options.headless) {
            session.onMessage = [&err](const std::string& message) {
                err << "kvr-host: " << message << "\n";
            };
        }
        session.SetUnsavedResults(unsaved);
        if (!notice.empty()) {
            session.Warn(notice);
        }
        session.ImportUnsaved();
        if (!session.Initialize()) {
            status = kExitNoInit;
        } else if (options.autoplay) {
            session.SelectPatient(options.patient.value_or(kHeadlessPatient));
            status = session.ApplySettings(options.settings) ? RunTrainings(session, options, out, err)
                                                             : kExitBadOptions;
        } else {
            status = window->runWindow(session, options);
        }
    }
    kvr::InstallClock(nullptr);
    return status;
}
