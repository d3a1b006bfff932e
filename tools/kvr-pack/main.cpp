// kvr-pack: builds, lists and unpacks the module's resource container.
#include "PackCommands.h"
#include "programs/CommandLine.h"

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

} // namespace

int main(int argc, char** argv) {
    const std::vector<Subcommand> commands = {
        {"create", 2, 2, [](const auto& a) { return CreateContainer(a[0], a[1], std::cerr); }},
        {"list", 1, 1, [](const auto& a) { return ListContainer(a[0], std::cout, std::cerr); }},
        {"extract", 2, kAnyCount,
         [](const auto& a) {
             return ExtractContainer(a[0], a[1], {a.begin() + 2, a.end()}, std::cout, std::cerr);
         }},
    };
    return RunSubcommand("kvr-pack", kHelp, commands, argc, argv);
}
