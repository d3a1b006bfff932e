#pragma once

#include <string>
#include <vector>

// kvr-content simulate ARGS...: parses the options and runs the training;
// returns the exit code. A build without the user-interface layer has the
// command but says it cannot run it.
int SimulateArguments(const std::vector<std::string>& args);
