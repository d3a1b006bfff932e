// Runs a fuzz target over the files of the seed folders given on the command
// line (the seeds and every input that once crashed) and deterministic
// mutations of them: bytes flipped, cut off, repeated and spliced between
// seeds. A crash or a sanitizer report fails the test.
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// Every file of the folders, in the order of their paths.
std::vector<std::string> ReadSeeds(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> seeds = ReadSeeds(argc, argv);
    if (seeds.empty()) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER...: no seed files found\n", argv[0]);
        return 2;
    }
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
