#include "RandomSeed.h"

namespace {
std::optional<std::uint32_t> fixedSeed;
}

namespace kvr {

void FixRandomSeed(std::optional<std::uint32_t> seed) {
    fixedSeed = seed;
}

std::optional<std::uint32_t> FixedRandomSeed() {
    return fixedSeed;
}

} // namespace kvr
