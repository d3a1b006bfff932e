// Runs a fuzz target over its seeds and deterministic mutations of them:
// bytes flipped, cut off, repeated and spliced between seeds. A crash or a
// sanitizer report fails the test.
#include "FuzzTarget.h"

#include <cstdio>

namespace {

// A fixed linear congruential generator: the same mutations on every run.
class Mutator {
public:
    std::uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : Next() % n; }

    std::string Mutate(const std::string& seed, const std::string& other) {
        std::string s = seed;
        switch (Next() % 5) {
        case 0:
            for (int i = 0; i < 4 && !s.empty(); ++i) {
                s[Below(s.size())] = static_cast<char>(Next());
            }
            break;
        case 1:
            s.resize(Below(s.size() + 1));
            break;
        case 2:
            s.insert(Below(s.size() + 1), s.substr(Below(s.size() + 1), 64));
            break;
        case 3:
            s = s.substr(0, Below(s.size() + 1)) + other.substr(Below(other.size() + 1));
            break;
        default:
            s.insert(Below(s.size() + 1), 1, static_cast<char>(Next()));
            break;
        }
        return s;
    }

private:
    std::uint32_t state_ = 12345;
};

void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

} // namespace

int main() {
    const std::vector<std::string> seeds = FuzzSeeds();
    Mutator mutator;
    int runs = 0;
    for (const std::string& seed : seeds) {
        Run(seed);
        ++runs;
        std::string current = seed;
        for (int i = 0; i < 400; ++i) {
            current = mutator.Mutate(i % 50 == 0 ? seed : current, seeds[mutator.Below(seeds.size())]);
            Run(current);
            ++runs;
        }
    }
    std::printf("%d inputs run\n", runs);
    return 0;
}
