#include "HostRun.h"

#include "AnswersCsv.h"
#include "Autoplay.h"
#include "HostFiles.h"
#include "HostSession.h"
#include "HostViews.h"
#include "ItemSetsCsv.h"
#include "ModuleLoader.h"
#include "PolishQuotes.h"
#include "ResultsText.h"
#include "programs/CsvRows.h"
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
#include <iterator>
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

// --database's file (absolute: the pending results go beside it), else
// kvr-host.sqlite in the program's folder.
fs::path DatabaseFile(const HostOptions& options) {
    std::error_code ignored;
    return options.database ? fs::absolute(options.database->file(), ignored)
                            : ProgramFolder() / "kvr-host.sqlite";
}

// The database; `notice` says what was met in it and where (of `unsaved`)
// the results go when it cannot take them.
std::unique_ptr<PatientStore> OpenStore(const fs::path& database, const UnsavedResults& unsaved,
                                        std::string& notice) {
    std::unique_ptr<PatientStore> store = PatientStore::Open(database, notice, {}, kCheckWaitAtStart);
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
// finds the patient; nothing (the reason on `err`) without either.
std::optional<long long> OpenForPatient(const HostOptions& options, const std::string& patient,
                                        std::unique_ptr<PatientStore>& store, std::ostream& err) {
    const fs::path database = DatabaseFile(options);
    std::string notice;
    store = PatientStore::Open(database, notice);
    if (!notice.empty()) {
        err << "kvr-host: " << notice << "\n";
    }
    if (!store) {
        return std::nullopt;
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
    }
    return id;
}

// Runs `command` on the patient; nothing is written for an unknown patient.
int OnPatient(const HostOptions& options, const std::string& patient, const PatientCommand& command,
              std::ostream& err) {
    std::unique_ptr<PatientStore> store;
    const std::optional<long long> id = OpenForPatient(options, patient, store, err);
    if (!id) {
        return kExitNoDatabase;
    }
    return command(*store, *id, err) ? kExitDone : kExitNoDatabase;
}

// A change the database refused, told with its reason.
bool Changed(bool changed, const PatientStore& store, std::ostream& err) {
    if (!changed) {
        err << "kvr-host: nie zapisano zmiany: " << store.LastError() << "\n";
    }
    return changed;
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
        err << "kvr-host: nie można użyć " << kHostViewsLibrary << ": " << error << "\n";
    }
    return views;
}

enum class Exported { History, Answers, Probes };

int ExportCsv(const HostOptions& options, const std::pair<std::string, fs::path>& request, Exported what,
              std::ostream& err) {
    const auto& [patient, file] = request;
    return OnPatient(
        options, patient,
        [&](PatientStore& store, long long id, std::ostream& out) {
            std::string error;
            const bool written =
                what == Exported::History
                    ? WriteHistoryCsv(patient, store.History(id, {}, HistorySettings::With), file, error)
                : what == Exported::Answers ? WriteAnswersCsv(patient, store.Answers(id), file, error)
                                            : WriteProbesCsv(patient, store.ProbeAnswers(id), file, error);
            return Written(written, error, out);
        },
        err);
}

// The report needs fonts and painting, not a display. The module, loaded
// but not initialised, tells the settings in its panel's words; without it
// they keep the names of the settings text.
int WriteReport(const HostOptions& options, std::ostream& err) {
    const ReportRequest& report = *options.report;
    const fs::path modulePath = ModulePath(options);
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
        options, report.patient,
        [&](PatientStore& store, long long id, std::ostream& out) {
            std::string error;
            return Written(views->writeReport(store, id, report, settings, error), error, out);
        },
        err);
}

bool ReadWholeFile(const fs::path& file, std::string& bytes) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    if (!fs::is_regular_file(file, error) || !in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The module's content with the roles it was handed, the module loaded and
// initialised without a display; nothing (the exit status in `status`, the
// reason on `err`) when it cannot tell them.
std::optional<ModuleItemSets> ContentItems(const HostOptions& options, std::ostream& err, int& status) {
    RunHeadless(options, ProgramFolder(), err);
    const fs::path modulePath = ModulePath(options);
    std::string error;
    const std::unique_ptr<LoadedModule> module = LoadedModule::Open(modulePath, error);
    status = kExitNoModule;
    if (!module) {
        err << "kvr-host: nie można użyć modułu " << modulePath.string() << ": " << error << "\n";
        return std::nullopt;
    }
    HostSession session(module->Exports(), nullptr, err);
    session.onMessage = [&err](const std::string& message) { err << "kvr-host: " << message << "\n"; };
    if (!session.Initialize()) {
        status = kExitNoInit;
        return std::nullopt;
    }
    if (!session.HasItemSets() || !session.SendItemSets() || !session.ItemSets()) {
        err << "kvr-host: moduł " << modulePath.string() << " nie prowadzi zestawów zadań (SetItemSets)\n";
        return std::nullopt;
    }
    status = kExitDone;
    return session.ItemSets();
}

// --item-sets PATIENT FILE.csv: every line is checked, against the module's
// content too, before anything is written; one refused changes nothing.
int ImportItemSets(const HostOptions& options, std::ostream& out, std::ostream& err) {
    const auto& [patient, file] = *options.itemSets;
    std::string text;
    if (!ReadWholeFile(file, text)) {
        err << "kvr-host: nie można odczytać pliku " << Quoted(file.string()) << "\n";
        return kExitBadOptions;
    }
    std::vector<ItemSetLine> lines;
    try {
        lines = ReadItemSetsCsv(text);
    } catch (const CsvError& refused) {
        err << "kvr-host: " << file.string() << ": " << refused.what() << "\n";
        return kExitBadOptions;
    }
    std::unique_ptr<PatientStore> store;
    const std::optional<long long> id = OpenForPatient(options, patient, store, err);
    if (!id) {
        return kExitNoDatabase;
    }
    int status = kExitDone;
    const std::optional<ModuleItemSets> content = ContentItems(options, err, status);
    if (!content) {
        return status;
    }
    std::vector<std::pair<ItemKey, ItemSet>> roles;
    for (const ItemSetLine& line : lines) {
        if (content->Find(line.key) == nullptr) {
            err << "kvr-host: " << file.string() << ": wiersz " << line.line
                << ": treść modułu nie ma zadania " << Quoted(line.key.item) << " (taskType "
                << line.key.taskType << ", category " << line.key.category << ", level " << line.key.level
                << "); nic nie zmieniono\n";
            return kExitBadOptions;
        }
        roles.emplace_back(line.key, line.set);
    }
    const std::optional<int> changed = store->SetItemRoles(*id, roles);
    if (!Changed(changed.has_value(), *store, err)) {
        return kExitNoDatabase;
    }
    out << "Zestawy pacjenta " << Quoted(patient) << ": zmieniono role zadań: " << *changed << "\n";
    return kExitDone;
}

// --item-sets PATIENT -, --end-therapy, --dose-target, --add-test.
int PatientDataCommand(const HostOptions& options, std::ostream& out, std::ostream& err) {
    if (options.itemSets && options.itemSets->second != "-") {
        return ImportItemSets(options, out, err);
    }
    const std::string& patient = options.itemSets     ? options.itemSets->first
                                 : options.endTherapy ? options.endTherapy->first
                                 : options.doseTarget ? options.doseTarget->first
                                                      : options.addTest->patient;
    return OnPatient(
        options, patient,
        [&](PatientStore& store, long long id, std::ostream& told) {
            if (options.itemSets) {
                out << ItemSetsCsv(store.ItemRoles(id));
                return true;
            }
            if (options.endTherapy) {
                return Changed(store.SetTherapyEnd(id, options.endTherapy->second), store, told);
            }
            if (options.doseTarget) {
                return Changed(store.SetWeeklyDoseTarget(id, options.doseTarget->second), store, told);
            }
            const TestResultRequest& test = *options.addTest;
            return Changed(
                store.AddStandardTest(id, {0, test.name, test.date, test.score, test.maxScore}).has_value(),
                store, told);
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
    if (const std::optional<int> baseline = options.probe ? std::nullopt : session.ShortBaseline()) {
        err << "kvr-host: pacjent " << Quoted(session.PatientName()) << " ma " << *baseline
            << " z co najmniej 3 sesji próbnych przed pierwszym treningiem zadań ćwiczonych; trening i tak "
               "się odbędzie, a raport powie, że linia bazowa jest za krótka\n";
    }
    const char* const what = options.probe ? "sesja próbna" : "trening";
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
        // A probe is named by its session number, which the therapist sees in
        // the window and the report; a training by its place in this run.
        const int number = options.probe && session.Store() != nullptr && session.PatientId()
                               ? session.Store()->NextProbeSession(*session.PatientId())
                               : n + 1;
        const int modalResult = options.probe ? session.RunProbe() : session.RunTraining();
        if (modalResult == HostSession::kTrainingNotStarted || modalResult == HostSession::kProbeNotStarted) {
            session.onResults = nullptr;
            if (modalResult == HostSession::kProbeNotStarted) {
                err << "kvr-host: sesji próbnej nie rozpoczęto: pacjent " << Quoted(session.PatientName())
                    << " nie ma zadań ćwiczonych ani kontrolnych z treści modułu (--item-sets)\n";
                return kExitBadOptions;
            }
            return kExitNoPlaceForResults;
        }
        if (received.empty()) {
            results.Write(std::nullopt, modalResult);
            out << what << " " << number << ": bez wyników (ShowExerForm zwróciła " << modalResult << ")\n";
        }
        for (const TRN_RESULTS& record : received) {
            results.Write(record, modalResult);
            out << what << " " << number << ": " << ResultsLine(record) << "\n";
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
    if (options.database && options.database->kind() == DatabaseUrl::Kind::Postgresql) {
        err << "kvr-host: baza danych " << Quoted(options.database->Text())
            << " jest na serwerze PostgreSQL; ta wersja programu prowadzi bazę tylko w pliku SQLite "
               "(--database sqlite:ŚCIEŻKA)\n";
        return kExitNoDatabase;
    }
    if (options.exportHistory) {
        return ExportCsv(options, *options.exportHistory, Exported::History, err);
    }
    if (options.exportAnswers) {
        return ExportCsv(options, *options.exportAnswers, Exported::Answers, err);
    }
    if (options.report) {
        return WriteReport(options, err);
    }
    if (options.exportProbes) {
        return ExportCsv(options, *options.exportProbes, Exported::Probes, err);
    }
    if (options.itemSets || options.endTherapy || options.doseTarget || options.addTest) {
        return PatientDataCommand(options, out, err);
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
        const fs::path database = DatabaseFile(options);
        const UnsavedResults unsaved = UnsavedResults::For(database);
        std::string notice;
        HostSession session(module->Exports(), OpenStore(database, unsaved, notice), err);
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
        } else if (options.probe && (!session.Store() || !session.Store()->FindPatient(*options.patient))) {
            err << "kvr-host: --probe: w bazie danych nie ma pacjenta " << Quoted(*options.patient) << "\n";
            status = kExitNoDatabase;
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
