// LoadContent on a generated content text of 20,000 items of all six task
// types, against the floor of reading the same bytes from the container and
// splitting every line into words.
#include "content/ContainerWriter.h"
#include "content/ContentLoader.h"
#include "content/MemIStream.h"
#include "training/TaskTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kItems = 20'000;
const char* const kCategoryWords[] = {"LUDZIE", "OWOCE",   "JEDZENIE", "DOM",
                                      "KLIMAT", "ROŚLINY", "UBRANIA",  "TRANSPORT"};

// One item line of the given type; numbers run 1..9 so the levels go up.
std::string ItemLine(int type, int i) {
    const std::string n = std::to_string(i % 9 + 1);
    const std::string w = std::to_string(i);
    switch (type) {
    case 0:
        return n + ". słowo" + w + "\n";
    case 1:
        return n + ". (mały) kot" + w + " ?Gdzie_jest_kot?\n";
    case 2:
        return i % 2 == 0 ? "jabłko" + w + " " + n + ". owoc który rośnie na drzewie\n"
                          : n + ". czerwony owoc z sadu *czerwony_owoc\n";
    case 3:
        return "stół" + w + " # krzesło" + w + " " + n + ". To jest <b>stół" + w + "</b> w kuchni\n";
    case 4:
        return (i % 5 == 4 ? "~\n" : "") + n + ". Kot" + w + " miauczy głośno\n";
    default:
        return "kot" + w + " # pies " + n + ". Kot goni psa po (dużym) ogrodzie\n";
    }
}

std::string SectionStart(int type, int topic) {
    switch (type) {
    case 0:
        return "PODSTAWOWE\n";
    case 4:
        return "prawda-fałsz\n";
    case 5:
        return topic == 0 ? "STRUKTURY\n" : "\n";
    default:
        return std::string(kTaskTypes[static_cast<std::size_t>(type)].keyword) + " " + kCategoryWords[topic] +
               "\n";
    }
}

std::string GeneratedText() {
    std::string text;
    int made = 0;
    for (int type = 0; type < kTaskTypeCount; ++type) {
        const int forType = kItems / kTaskTypeCount + (type < kItems % kTaskTypeCount ? 1 : 0);
        const int topics = kTaskTypes[static_cast<std::size_t>(type)].topics;
        for (int topic = 0; topic < topics; ++topic) {
            text += SectionStart(type, topic);
            const int forTopic = forType / topics + (topic < forType % topics ? 1 : 0);
            for (int i = 0; i < forTopic; ++i) {
                text += ItemLine(type, made++);
            }
        }
    }
    return AnsiString::FromUtf8(text).Bytes();
}

// The container with the generated text, written once into a temporary folder.
class Fixture {
public:
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "kvr-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
        ContainerWriter writer;
        writer.Add(kContentTextName, GeneratedText());
        writer.WriteTo(folder_ / "bench.dat");
        container = std::make_unique<RESDATFILE>(folder_ / "bench.dat");
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    ~Fixture() {
        container.reset();
        std::error_code ec;
        fs::remove(folder_ / "bench.dat", ec);
        fs::remove(folder_, ec);
    }

    std::unique_ptr<RESDATFILE> container;

private:
    fs::path folder_;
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
