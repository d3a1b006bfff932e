// kvr-content: shows what the module makes of a container's content text.
#include "ContentCommands.h"
#include "GeneratedContent.h"
#include "SimulateEntry.h"
#include "programs/CommandLine.h"

#include "content/ContainerWriter.h"
#include "content/ContentLoader.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kHelp = R"(Usage:
  kvr-content dump FILE
      Loads the content text "Tavelkor.txt" of the container FILE with the
      module's own loader and prints one JSON object per item, one a line, in
      table order (task type, topic, item), with the keys type, topic, index,
      level, kind, continues, correctPosition, pictureNames, pictureFiles,
      captionWords, presentationWords, phrase1, phrase2, question, recording1,
      recording2, pauseRecording, highlight and describe.
  kvr-content check FILE
      Prints the list of missing pictures and question recordings that the
      module writes to its log at start.
  kvr-content simulate FILE [--set NAME=VALUE]... [--patient MODE] [--seed N]
                           [--max-tasks N] [--seconds-per-task S]
      Runs a whole training on the container FILE through the module's data
      module and its settings window (offscreen, never shown), with a scripted
      patient in place of the exercise window, and prints what happens as
      JSON lines:
        {"event":"start","settings":TEXT}   the settings text after --set
        {"event":"task",...}      every task the data module gives: n, type,
                                  topic, item, level, kind, correctPosition,
                                  board (slot, picture, caption of every
                                  picture shown, slots from 0), describe and
                                  result (1; -1 or -10 for a board that could
                                  not be completed)
        {"event":"answer",...}    n, chosen (0 = time-out), correct and
                                  responseTime (seconds; null for a time-out)
        {"event":"episode",...}   every closed level episode: levelStart,
                                  levelStop, correct, incorrect, timeExpired,
                                  total and mark (C same, N harder, P easier,
                                  "" when no decision was taken)
        {"event":"results",...}   every field of the record the host receives
      Standard error gets a summary (tasks, levels, score) and a line
      beginning with "warning:" for every level whose pictures cannot fill a
      board of the chosen size.

      --set NAME=VALUE   sets a control of the settings panel, named with or
                         without the "Tavelkor" prefix, as a therapist would:
                         check boxes and radio buttons 1 or 0 (their click
                         rules run), edits by text (their exit rule and
                         validation run), combo boxes by item text or index,
                         up-downs by position. Enabled or not; in the order
                         given. Read-only edits (ENoElements follows its
                         up-down) are refused, as a therapist cannot type
                         into them. E.g. --set UDNoElements=6 --set CkZestawy=1
      --patient MODE     correct, wrong, timeout (the response time runs out:
                         one answer, counted as expired, without response
                         time; the window then moves the board on), random:P
                         (correct with probability P, else a wrong picture),
                         abort:N (Esc after the N-th answer; answers as
                         random:0.8 until then). Default random:0.8.
      --seed N           seeds the data module and the patient: the same seed
                         gives the same run. Without it every run differs.
      --max-tasks N      Esc after the N-th answer.
      --seconds-per-task S
                         training time an answered task takes (default 5, at
                         least 0.1); a task is not started when less time is
                         left than the tempo needs for one (6 s / tempo), and
                         an answer's response time is S minus the time its
                         pictures and presentation take, within the response
                         limit (never less than 0.1 s, the task then taking
                         longer than S). A time-out takes what it takes in
                         the window: the pictures and presentation, the whole
                         response limit and the time-expired message.
      The data module writes its log as in a real training, into
      Dravo/Kelvorium/Log/kvr_Tavelkor below $APPDATA (else $XDG_DATA_HOME,
      else ~/.local/share), when Dravo/Kelvorium exists there.
  kvr-content generate ITEMS FILE
      Writes a container FILE whose content text has ITEMS generated items
      of all six task types (no pictures, no recordings): a large content for
      long runs and benchmarks.
  kvr-content --help
      This text.

Output is UTF-8. Notices the loader raises (bad headers, empty presentation
words) go to standard error; dump and check write nothing to the module's log.

Exit status: 0 success (check: nothing missing); 1 bad arguments, or a
container that cannot be opened or holds no content text; 2 simulate: a --set
option names no control or its value was refused (the panel's message is
printed); 3 check found missing resources.
)";

int Generate(const std::vector<std::string>& args) {
    int items = 0;
    if (!ParseNumber(args[0], items) || items < 1) {
        std::cerr << "kvr-content: generate: ITEMS must be a positive number, not \"" << args[0] << "\"\n";
        return BadArguments("kvr-content");
    }
    ContainerWriter writer;
    writer.Add(kContentTextName, GeneratedContentText(items));
    try {
        writer.WriteTo(args[1]);
    } catch (const ContainerError& error) {
        std::cerr << "kvr-content: generate: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<Subcommand> commands = {
        {"dump", 1, 1, [](const auto& a) { return DumpContent(a[0], std::cout, std::cerr); }},
        {"check", 1, 1, [](const auto& a) { return CheckContent(a[0], std::cout, std::cerr); }},
        {"simulate", 0, kAnyCount, SimulateArguments},
        {"generate", 2, 2, Generate},
    };
    return RunSubcommand("kvr-content", kHelp, commands, argc, argv);
}
