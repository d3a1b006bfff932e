// kvr-content: shows what the module makes of a container's content text.
#include "ContentCommands.h"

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
  kvr-content --help
      This text.

Output is UTF-8. Notices the loader raises (bad headers, empty presentation
words) go to standard error; nothing is written to the module's log.

Exit status: 0 success (check: nothing missing); 1 bad arguments, or a
container that cannot be opened or holds no content text; 3 check found
missing resources.
)";

int Usage() {
    std::cerr << "kvr-content: bad arguments; see kvr-content --help\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Usage();
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kHelp;
        return 0;
    }
    if (command == "dump" && args.size() == 2) {
        return DumpContent(args[1], std::cout, std::cerr);
    }
    if (command == "check" && args.size() == 2) {
        return CheckContent(args[1], std::cout, std::cerr);
    }
    return Usage();
}
