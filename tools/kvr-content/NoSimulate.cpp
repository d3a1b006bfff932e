// simulate in a build without the user-interface layer (KVR_UI=OFF): the
// data module works on the settings window, which this build does not have.
#include "SimulateEntry.h"

#include <iostream>

int SimulateArguments(const std::vector<std::string>&) {
    std::cerr << "kvr-content: simulate: this build has no user-interface layer "
                 "(configured with KVR_UI=OFF); build with the default preset to simulate\n";
    return 1;
}
