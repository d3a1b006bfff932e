#include "TryRun.h"

#include "studio/StudioError.h"

#include "platform/core/InstallLayout.h"

#include <QProcess>

namespace fs = std::filesystem;

namespace {

const char* const kProgramFiles[] = {"kvr-host", "kvr_Tavelkor.so", "kvr_hostviews.so", "libplatform.so",
                                     "libplatform_core.so"};

// Beside the programs in the build; the module and the platform libraries of
// an installed tree lie in its library folder.
fs::path ProgramFile(const fs::path& programs, const char* name) {
    const fs::path found = kvr::BesideOrInstalled(programs, kvr::InstalledPart::Libraries, name);
    if (fs::exists(found)) {
        return found;
    }
    throw studio::StudioError("brak pliku " + (programs / name).string() + ", potrzebnego do próby");
}

} // namespace

TryFolder PrepareTry(const fs::path& programs, const fs::path& folder, const fs::path& container,
                     const std::vector<std::string>& settings) {
    const fs::path run = folder / "run";
    const fs::path appData = folder / "appdata";
    const fs::path state = folder / "state";
    std::error_code ec;
    fs::remove_all(run, ec);
    fs::create_directories(run);
    fs::create_directories(appData);
    fs::create_directories(state);
    for (const char* name : kProgramFiles) {
        fs::copy_file(ProgramFile(programs, name), run / name, fs::copy_options::overwrite_existing);
    }
    fs::copy_file(container, run / "kvr_Tavelkor.dat", fs::copy_options::overwrite_existing);
    TryFolder tryFolder;
    tryFolder.program = QString::fromStdString((run / "kvr-host").string());
    tryFolder.environment = QProcessEnvironment::systemEnvironment();
    tryFolder.environment.insert("APPDATA", QString::fromStdString(appData.string()));
    // Results a full disk keeps outside the database wait there too, never
    // among the real patients' ones.
    tryFolder.environment.insert("XDG_STATE_HOME", QString::fromStdString(state.string()));
    tryFolder.arguments = {"--patient", "Pacjent testowy"};
    for (const std::string& setting : settings) {
        tryFolder.arguments << "--set" << QString::fromStdString(setting);
    }
    return tryFolder;
}

void StartTry(const fs::path& programs, const fs::path& folder, const fs::path& container,
              const std::vector<std::string>& settings) {
    const TryFolder tryFolder = PrepareTry(programs, folder, container, settings);
    QProcess process;
    process.setProgram(tryFolder.program);
    process.setArguments(tryFolder.arguments);
    process.setProcessEnvironment(tryFolder.environment);
    if (!process.startDetached()) {
        throw studio::StudioError("nie można uruchomić " + tryFolder.program.toStdString());
    }
}
