// kvr-host: the therapist's program. It loads an exercise module by path and
// knows it only through its exports and the records' shared header.
#include "HostOptions.h"
#include "HostRun.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<HostOptions> options = ParseHostOptions(args, error);
    if (!options) {
        std::cerr << "kvr-host: " << error << "; see kvr-host --help\n";
        return kExitBadOptions;
    }
    if (options->help) {
        std::cout << HostHelpText();
        return kExitDone;
    }
    return RunHost(*options, std::cout, std::cerr);
}
