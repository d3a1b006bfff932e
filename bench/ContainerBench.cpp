// Opening a container of 10,000 entries and looking up every name, beside the
// floor: reading the same file's first 262,144 bytes.
#include "TestSupport.h"
#include "content/ContainerWriter.h"
#include "content/ResDatFile.h"
#include "platform/core/SysUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

constexpr int kEntries = 10'000;

struct Fixture {
    Fixture() {
        ContainerWriter writer;
        for (int i = 0; i < kEntries; ++i) {
            // Short names: 10,000 records of 8-byte names fill 250,004 of the 262,144 bytes.
            const AnsiString name = Format("Fot\\%04d", i);
            names.push_back(name);
            writer.Add(name, std::string(16, 'x'));
        }
        writer.WriteTo(path);
    }
    kvrtest::TempDir dir;
    std::filesystem::path path = dir / "bench.dat";
    std::vector<AnsiString> names;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void OpenAndLookUpEveryName(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        RESDATFILE reader(f.path);
        int found = 0;
        for (const AnsiString& name : f.names) {
            found += reader.FindEntry(name) >= 0 ? 1 : 0;
        }
        if (found != kEntries) {
            state.SkipWithError("a name was not found");
        }
        benchmark::DoNotOptimize(found);
    }
}

void ReadDirectoryBytesOnly(benchmark::State& state) {
    Fixture& f = TheFixture();
    std::vector<char> block(static_cast<std::size_t>(kDirectoryLimit));
    for (auto _ : state) {
        std::FILE* file = std::fopen(f.path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(block.data(), 1, block.size(), file));
        std::fclose(file);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(OpenAndLookUpEveryName)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDirectoryBytesOnly)->Unit(benchmark::kMillisecond);
