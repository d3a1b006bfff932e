// kvr-pack: builds, lists and unpacks the module's resource container.
#include "PackCommands.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kHelp = R"(Usage:
  kvr-pack create OUT.dat DIR
      Stores every regular file below DIR in a new container OUT.dat. Entry
      names are the paths relative to DIR with "\" between folders, in code
      page 1250 (a name it cannot hold is refused). The container is written
      to a temporary file first, so a failed run leaves no partial file.
  kvr-pack list FILE
      One line per entry, in the reader's order:
      TYPE<TAB>OFFSET<TAB>SIZE<TAB>NAME (the name in lower case, as the
      module looks it up). Types: 1 text, 2 JPEG, 3 WAV, 4 BMP, 255 other.
  kvr-pack extract FILE DIR [NAME...]
      Writes all entries, or the named ones (found without regard to letter
      case), below DIR with "\" turned into "/". Names that would lead outside
      DIR are refused.
  kvr-pack --help
      This text.

Exit status: 0 success; 1 bad arguments, or a file or container that cannot
be read or written; 2 a named entry was missing or an entry was refused.
)";

int Usage() {
    std::cerr << "kvr-pack: bad arguments; see kvr-pack --help\n";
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
    if (command == "create" && args.size() == 3) {
        return CreateContainer(args[1], args[2], std::cerr);
    }
    if (command == "list" && args.size() == 2) {
        return ListContainer(args[1], std::cout, std::cerr);
    }
    if (command == "extract" && args.size() >= 3) {
        return ExtractContainer(args[1], args[2], {args.begin() + 3, args.end()}, std::cout, std::cerr);
    }
    return Usage();
}
