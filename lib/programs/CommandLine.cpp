#include "programs/CommandLine.h"

#include <iostream>

int BadArguments(const char* tool) {
    std::cerr << tool << ": bad arguments; see " << tool << " --help\n";
    return 1;
}

int RunSubcommand(const char* tool, const char* help, const std::vector<Subcommand>& commands, int argc,
                  char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return BadArguments(tool);
    }
    const std::string& name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << help;
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const Subcommand& command : commands) {
        if (name == command.name && rest.size() >= command.minArgs && rest.size() <= command.maxArgs) {
            return command.run(rest);
        }
    }
    return BadArguments(tool);
}
