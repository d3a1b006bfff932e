#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Each fuzz target defines the libFuzzer entry point and a few well-formed
// seeds. Built with clang and KVR_BUILD_FUZZERS, libFuzzer drives the entry
// point; otherwise a small driver runs it over the seeds and their
// mutations as an ordinary test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
std::vector<std::string> FuzzSeeds();
