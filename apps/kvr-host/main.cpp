// kvr-host: the therapist's program. It loads an exercise module by path and
// knows it only through its exports and the records' shared header.
#include "ErrorCopy.h"
#include "HostFiles.h"
#include "HostOptions.h"
#include "HostRun.h"
#include "HostViews.h"
#include "StartupFailure.h"

#include <QGuiApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

// A window could show: the window mode has a display (not the offscreen
// platform a test may give it).
bool HasDisplay(const HostOptions& options) {
    return !options.headless && QGuiApplication::instance() != nullptr &&
           QGuiApplication::platformName() != "offscreen";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<HostOptions> options = ParseHostOptions(args, error);
    if (!options) {
        std::cerr << "kvr-host: " << error << "; zobacz kvr-host --help\n";
        return kExitBadOptions;
    }
    if (options->help) {
        std::cout << HostHelpText();
        return kExitDone;
    }
    // The desktop entry the program is started from (data/): a Wayland
    // desktop finds it by the id, an X11 one by the window's class.
    QCoreApplication::setApplicationName("kvr-host");
    QGuiApplication::setDesktopFileName("org.kelvorium.KvrHost");
    ErrorCopy copy(std::cerr);
    std::ostream err(&copy);
    const int status = RunHost(*options, std::cout, err);
    if (HasDisplay(*options)) {
        const bool views = HostViewsFailed();
        if (const std::optional<QString> text =
                StartupFailureText(status, views ? HostViewsPath() : ModulePath(*options), copy.Text(),
                                   views ? ProgramFile::Views : ProgramFile::Module)) {
            ShowStartupFailure(*text);
        }
    }
    return status;
}
