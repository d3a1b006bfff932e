// LoadContent on a generated content text of 20,000 items of all six task
// types, against the floor of reading the same bytes from the container and
// splitting every line into words.
#include "GeneratedContent.h"
#include "TestSupport.h"

#include "content/ContainerWriter.h"
#include "content/ContentLoader.h"
#include "content/MemIStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kItems = 20'000;

// The container with the generated text, written once into a temporary folder.
class Fixture {
public:
    Fixture() {
        ContainerWriter writer;
        writer.Add(kContentTextName, GeneratedContentText(kItems));
        writer.WriteTo(folder_ / "bench.dat");
        container = std::make_unique<RESDATFILE>(folder_ / "bench.dat");
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    ~Fixture() { container.reset(); }

    std::unique_ptr<RESDATFILE> container;

private:
    kvrtest::TempDir folder_;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// On a shared machine other work only ever adds time, so with repetitions
// the fastest round is the steadiest figure to compare.
double Fastest(const std::vector<double>& rounds) {
    return rounds.empty() ? 0.0 : *std::min_element(rounds.begin(), rounds.end());
}

void BM_LoadContent(benchmark::State& state) {
    RESDATFILE& container = *Shared().container;
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
    const ContentLog dropLines = [](const AnsiString&) {};
    std::size_t items = 0;
    for (auto _ : state) {
        // The module loads into empty tables once; dropping the tables of the
        // previous round is no part of loading.
        state.PauseTiming();
        questSets.clear();
        pictureList.clear();
        state.ResumeTiming();
        LoadContentText(container, questSets, pictureList, dropLines);
        items = 0;
        for (const QuestSet& set : questSets) {
            for (const QuestTopic& topic : set) {
                items += topic.size();
            }
        }
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items));
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The floor: copy the entry out of the container and split every line into
// words of the module's string type, which the loader has to build anyway.
void BM_ReadAndSplitFloor(benchmark::State& state) {
    RESDATFILE& container = *Shared().container;
    std::vector<AnsiString> words;
    for (auto _ : state) {
        const memistream text(container, kContentTextName);
        std::size_t count = 0;
        std::string_view rest(text.buffer.data(), text.buffer.size());
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            words.clear();
            std::size_t pos = 0;
            while (pos < line.size()) {
                while (pos < line.size() && IsBlank(line[pos])) {
                    ++pos;
                }
                const std::size_t start = pos;
                while (pos < line.size() && !IsBlank(line[pos])) {
                    ++pos;
                }
                if (pos > start) {
                    words.emplace_back(line.substr(start, pos - start));
                }
            }
            count += words.size();
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ReadAndSplitFloor)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

} // namespace
