// kvr-demo: makes the folder the demo container is packed from.
#include "DemoStage.h"
#include "programs/CommandLine.h"

#include "platform/EventLoop.h"

#include <QThread>

#include <charconv>
#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* kHelp = R"(Usage:
  kvr-demo stage SOURCE STAGE CACHE SPEECH [--jobs N]
      Fills the folder STAGE with the demo content, ready for
      "kvr-pack create": SOURCE/Tavelkor.txt (UTF-8) stored in code page 1250,
      a 640x480 JPEG under fot\ for every picture it names (drawn from the
      colour emoji font as SOURCE/pictures.txt says), the control bar's
      loudspeaker and clock bitmaps under std\, and every recording the module
      plays, spoken by the script SPEECH (espeak-ng and sox) as the content
      text and SOURCE/recordings.txt say. STAGE is made anew; a folder that
      holds files but no Tavelkor.txt is refused, not emptied. Recordings are
      kept in CACHE and spoken again only when their text, the script or the
      versions of its programs change. N recordings are made at a time
      (default: one per processor).
  kvr-demo --help
      This text.

Exit status: 0 success; 1 bad arguments, or a fault in the sources (its
file, line and what is wrong are printed).
)";

int Stage(const std::vector<std::string>& args) {
    StageOptions options{args[0], args[1], args[2], args[3], QThread::idealThreadCount()};
    if (args.size() == 6 && args[4] == "--jobs") {
        const std::string& jobs = args[5];
        const auto [end, error] = std::from_chars(jobs.data(), jobs.data() + jobs.size(), options.jobs);
        if (error != std::errc() || end != jobs.data() + jobs.size() || options.jobs < 1) {
            return BadArguments("kvr-demo");
        }
    } else if (args.size() != 4) {
        return BadArguments("kvr-demo");
    }
    try {
        const StageSummary summary = BuildStage(options);
        std::cout << "kvr-demo: " << summary.pictures << " pictures, " << summary.bitmaps << " bitmaps, "
                  << summary.recordings << " recordings (" << summary.spokenAnew << " spoken now) in "
                  << options.stage.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kvr-demo: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    // The pictures are drawn without a display, whatever the session has.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    kvr::EnsureEventLoop();
    const std::vector<Subcommand> commands = {{"stage", 4, 6, Stage}};
    return RunSubcommand("kvr-demo", kHelp, commands, argc, argv);
}
