#pragma once

#include <cstddef>
#include <cstdint>

// Each fuzz target defines the libFuzzer entry point; its seeds are the files
// of fuzz/corpus/<target>/. Built with clang and KVR_BUILD_FUZZERS, libFuzzer
// drives the entry point; otherwise a small driver runs it over the seeds and
// their mutations as an ordinary test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
