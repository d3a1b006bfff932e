// Making the demo container as the build does (kvr-demo stage, then
// kvr-pack create): with every recording in the build's cache (the goal is
// under 2 s), and from an empty cache, which speaks all of them.
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs a program with its output thrown away; true when it exits with 0.
bool Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

// The container made once into `work`, the recordings taken from `cache`.
bool MakeContainer(const fs::path& work, const fs::path& cache) {
    return Run({KVR_DEMO_TOOL, "stage", KVR_DEMO_SOURCE, (work / "stage").string(), cache.string(),
                KVR_SPEECH_SCRIPT}) &&
           Run({KVR_PACK_PATH, "create", (work / "demo.dat").string(), (work / "stage").string()});
}

void BM_CachedRegeneration(benchmark::State& state) {
    const kvrtest::TempDir work;
    for (auto _ : state) {
        if (!MakeContainer(work.path(), KVR_DEMO_CACHE)) {
            state.SkipWithError("kvr-demo or kvr-pack failed");
            break;
        }
    }
}
BENCHMARK(BM_CachedRegeneration)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_ColdGeneration(benchmark::State& state) {
    const kvrtest::TempDir work;
    const fs::path cache = work / "cache";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(cache);
        state.ResumeTiming();
        if (!MakeContainer(work.path(), cache)) {
            state.SkipWithError("kvr-demo or kvr-pack failed");
            break;
        }
    }
}
BENCHMARK(BM_ColdGeneration)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
