#pragma once

#include <cstdint>
#include <random>

// The one generator behind every draw of a training: the targets, the boards
// and the order in which a board asks its pictures. Seeded, its draws repeat
// exactly.
class TrainingRandom {
public:
    explicit TrainingRandom(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A uniformly distributed non-negative integer modulo n; 0 when n < 1.
    int Below(int n);

private:
    std::mt19937 engine_;
};
