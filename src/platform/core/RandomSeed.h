#pragma once

#include <cstdint>
#include <optional>

// Code that draws random numbers seeds them from the clock. A program that
// must repeat a run (a scripted patient, a soak test) fixes the seed here
// instead, for everything loaded into the process.
namespace kvr {

// Nothing puts the clock back.
void FixRandomSeed(std::optional<std::uint32_t> seed);
std::optional<std::uint32_t> FixedRandomSeed();

} // namespace kvr
