// kvr-studio: the therapist's own content, made from words, pictures and a
// voice, without a text file in sight.
#include "ImportCommand.h"
#include "StudioWindow.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <iostream>

namespace {

constexpr const char* kHelp =
    R"(kvr-studio: makes the Tavelkor module's content from a therapist's words, pictures and voice.

  kvr-studio [FILE.dat]
      The window: opens FILE.dat (a container made here, or the demo) or a new work.
  kvr-studio --import LIST.csv --pictures DIR [--recordings DIR] --out FILE.dat
             [--skip-missing] [--base FILE.dat]
      Makes FILE.dat from a word list, a UTF-8 CSV with the header
      word,category,level,definition:
        - a row without a category is a word of the basic set at its level; the
          basic set's levels run 1, 2, 3 ... without a gap;
        - a row with a category (LUDZIE, OWOCE, JEDZENIE, DOM, KLIMAT, ROŚLINY,
          UBRANIA, TRANSPORT) is a word of that category, its level left empty;
          its definition, if any, is a definition item too;
        - the word's picture is DIR/<word>.<any format Qt reads>, its recording
          <recordings>/<word>.wav in any WAV format; a missing recording is
          spoken by espeak-ng.
      Pictures become 480 x 480 JPEGs cut from the middle, recordings 44.1 kHz
      mono 16-bit, trimmed and normalised. Everything else a training needs (the
      instructions, the feedback, the bar's pictures) comes from --base, by
      default kvr_Tavelkor.dat beside this program, else the installed one.
      A row that cannot be taken (a missing picture unless --skip-missing, a
      character outside code page 1250, a marker character, a word that reads as
      a number, a text over the format's limits, a level out of order or range,
      an unknown category) ends the import naming its line, and nothing is
      written. A line on standard error every hundred rows; Ctrl+C cancels, and
      nothing is written.
      Exit: 0 done, 1 a row or file refused, 2 bad options, 3 the written
      container lacks something, 130 cancelled.
  kvr-studio --help
)";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << kHelp;
        return 0;
    }
    if (std::find(args.begin(), args.end(), "--import") != args.end()) {
        const QCoreApplication app(argc, argv);
        return RunImport(args, StudioWindow::DefaultPaths().base, std::cout, std::cerr);
    }
    QApplication app(argc, argv);
    // Its desktop entry (data/), by which a Wayland desktop knows its windows.
    QGuiApplication::setDesktopFileName("org.kelvorium.KvrStudio");
    StudioWindow window(StudioWindow::DefaultPaths());
    if (!args.empty()) {
        window.OpenFile(args.front());
    }
    window.show();
    return QApplication::exec();
}
