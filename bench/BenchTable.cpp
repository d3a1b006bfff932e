// Prints the benchmarks' figures as one Markdown table: each piece of work
// beside the floor it is compared with, their ratio and the goal.
//
//   bench_table DIR
//
// DIR holds what bench/run.sh collected: NAME.json, the JSON output of each
// benchmark program (--benchmark_format=json), and host-launch.txt and
// bare-launch.txt, the output of the launch measurement script for kvr-host
// and for the bare Qt window. A figure that is missing shows as "n/a".
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The collected output of the benchmark programs.
class Figures {
public:
    explicit Figures(const fs::path& folder) : folder_(folder) {}

    // The time of a benchmark in milliseconds: the median of its
    // repetitions, else its single run.
    std::optional<double> Ms(const std::string& program, const std::string& benchmark) {
        return Median(program, benchmark, "real_time");
    }
    // The same of the processor time the benchmark's thread took.
    std::optional<double> CpuMs(const std::string& program, const std::string& benchmark) {
        return Median(program, benchmark, "cpu_time");
    }

    // A user counter of the benchmark's median (or only) run.
    std::optional<double> Counter(const std::string& program, const std::string& benchmark,
                                  const std::string& counter) {
        for (const char* aggregate : {"median", ""}) {
            const json* run = Find(program, benchmark, aggregate);
            if (run != nullptr && run->contains(counter)) {
                return run->at(counter).get<double>();
            }
        }
        return std::nullopt;
    }

private:
    // "BM_AnswerTick/repeats:5" is BM_AnswerTick: what the benchmark sets
    // in code shows in its run's name; "BM_Open/2000" names the run of that
    // argument.
    static bool Names(const std::string& runName, const std::string& benchmark) {
        return runName == benchmark || runName.starts_with(benchmark + "/");
    }

    std::optional<double> Median(const std::string& program, const std::string& benchmark, const char* time) {
        for (const char* aggregate : {"median", ""}) {
            if (const json* run = Find(program, benchmark, aggregate)) {
                return Milliseconds(*run, time);
            }
        }
        return std::nullopt;
    }

    static double Milliseconds(const json& run, const char* time) {
        static const std::map<std::string, double> perUnit = {
            {"ns", 1e-6}, {"us", 1e-3}, {"ms", 1.0}, {"s", 1e3}};
        const auto unit = perUnit.find(run.value("time_unit", "ns"));
        return run.at(time).get<double>() * (unit == perUnit.end() ? 1e-6 : unit->second);
    }

    const json* Find(const std::string& program, const std::string& benchmark, const std::string& aggregate) {
        const json& output = Output(program);
        if (!output.contains("benchmarks")) {
            return nullptr;
        }
        for (const json& run : output["benchmarks"]) {
            const bool isAggregate = run.value("run_type", "") == "aggregate";
            if (Names(run.value("run_name", ""), benchmark) && isAggregate == !aggregate.empty() &&
                run.value("aggregate_name", "") == aggregate && !run.contains("error_occurred")) {
                return &run;
            }
        }
        return nullptr;
    }

    const json& Output(const std::string& program) {
        auto [at, added] = outputs_.try_emplace(program);
        if (added) {
            std::ifstream in(folder_ / (program + ".json"));
            at->second = json::parse(in, nullptr, false);
        }
        return at->second;
    }

    fs::path folder_;
    std::map<std::string, json> outputs_;
};

// The medians of a launch measurement's summary line.
struct Launch {
    std::optional<double> contentMs;
    std::optional<double> rssMib;
};

Launch ReadLaunch(const fs::path& file) {
    std::ifstream in(file);
    const std::regex summary(R"(launch_to_content_ms [0-9.]+/([0-9.]+)/[0-9.]+ +rss_mib ([0-9.]+))");
    Launch launch;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (line.starts_with("SUMMARY") && std::regex_search(line, match, summary)) {
            launch.contentMs = std::stod(match[1]);
            launch.rssMib = std::stod(match[2]);
        }
    }
    return launch;
}

std::string Number(double value, const char* unit) {
    char text[64] = {};
    const double size = std::fabs(value);
    const int decimals = size >= 100 ? 0 : size >= 10 ? 1 : size >= 1 ? 2 : 3;
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

// A time given in milliseconds in the unit that reads best.
std::string Time(std::optional<double> ms) {
    if (!ms) {
        return "n/a";
    }
    if (*ms >= 1000.0) {
        return Number(*ms / 1000.0, "s");
    }
    if (*ms >= 1.0) {
        return Number(*ms, "ms");
    }
    return *ms >= 0.001 ? Number(*ms * 1000.0, "µs") : Number(*ms * 1e6, "ns");
}

std::string Mib(std::optional<double> mib) {
    return mib ? Number(*mib, "MiB") : "n/a";
}

struct Row {
    std::string work;
    std::string ours;
    std::string floor;
    std::optional<double> ratio; // ours / floor
    std::string goalText = "none set";
    // The figure the goal is set on and the largest value that meets it,
    // when a goal is set: the ratio, our own time or our memory above the floor's.
    std::optional<double> measured;
    std::optional<double> goal;
};

// Work without a floor to compare with passes kNoFloor and no figure.
const std::string kNoFloor = "—";

Row Compared(std::string work, std::optional<double> ours, const std::string& floorName,
             std::optional<double> floor) {
    Row row;
    row.work = std::move(work);
    row.ours = Time(ours);
    row.floor = floorName == kNoFloor ? kNoFloor : floorName + Time(floor);
    if (ours && floor && *floor > 0.0) {
        row.ratio = *ours / *floor;
    }
    return row;
}

// The goal is a largest ratio to the floor.
Row WithRatioGoal(Row row, double most, std::string text) {
    row.measured = row.ratio;
    row.goal = most;
    row.goalText = std::move(text);
    return row;
}

// The goal is a longest time of our own, in milliseconds.
Row WithTimeGoal(Row row, std::optional<double> oursMs, double mostMs, std::string text) {
    row.measured = oursMs;
    row.goal = mostMs;
    row.goalText = std::move(text);
    return row;
}

std::string Ratio(std::optional<double> ratio) {
    if (!ratio) {
        return "n/a";
    }
    char text[32] = {};
    std::snprintf(text, sizeof text, *ratio < 0.01 ? "%.2g" : "%.2f", *ratio);
    return text;
}

std::string Met(const Row& row) {
    if (!row.goal) {
        return "—";
    }
    if (!row.measured) {
        return "?";
    }
    return *row.measured <= *row.goal ? "yes" : "**no**";
}

// The heap an import of 500 photos needs against one of 100: flat when each
// further item costs only its row and its directory record (a few KiB), not
// its picture and recording (a quarter of a MiB).
Row ImportMemory(Figures& f) {
    const std::optional<double> five = f.Counter("studio_bench", "BM_Import500PhonePhotos", "heap_peak_mib");
    const std::optional<double> one = f.Counter("studio_bench", "BM_Import100PhonePhotos", "heap_peak_mib");
    Row row;
    row.work = "kvr-studio: heap in use while importing the 500 photos";
    row.ours = Mib(five);
    row.floor = "the same import of 100 photos: " + Mib(one);
    row.goalText = "flat: ≤ 4 KiB more an item";
    row.goal = 4.0;
    if (five && one && *one > 0.0) {
        row.ratio = *five / *one;
        row.measured = (*five - *one) * 1024.0 / 400.0;
    }
    return row;
}

constexpr double kTickBudgetMs = 100.0;
constexpr double kThirtyMinutesMs = 30.0 * 60.0 * 1000.0;

std::vector<Row> Rows(Figures& f, const Launch& host, const Launch& bare) {
    std::vector<Row> rows;
    rows.push_back(Compared("Container: open 10,000 entries, look up every name",
                            f.Ms("container_bench", "OpenAndLookUpEveryName"), "read the directory's bytes: ",
                            f.Ms("container_bench", "ReadDirectoryBytesOnly")));
    rows.push_back(WithRatioGoal(
        Compared("Content: load 20,000 items (median round)", f.Ms("content_bench", "BM_LoadContent"),
                 "read and split into words: ", f.Ms("content_bench", "BM_ReadAndSplitFloor")),
        1.5, "≤ 1.5 × floor"));
    rows.push_back(Compared("Picture: decode and show a 640 × 480 JPEG stretched",
                            f.Ms("picture_bench", "BM_DecodeAndShowStretched"),
                            "Qt's decoding alone: ", f.Ms("picture_bench", "BM_QtDecodeOnly")));
    // Measured side by side in each round, so the benchmark's own ratio is the figure.
    Row next = Compared(
        "Exercise: next task with six new pictures", f.Ms("exercise_bench", "BM_NextTaskSixNewPictures"),
        "decode the six JPEGs: ", f.Counter("exercise_bench", "BM_NextTaskSixNewPictures", "floor_ms"));
    if (const auto ratio = f.Counter("exercise_bench", "BM_NextTaskSixNewPictures", "ratio")) {
        next.ratio = ratio;
    }
    rows.push_back(WithRatioGoal(next, 1.25, "≤ 1.25 × floor"));
    rows.push_back(
        WithRatioGoal(Compared("Exercise: one tick awaiting the answer (stAnswer)",
                               f.Ms("exercise_bench", "BM_AnswerTick"), "the tick's budget: ", kTickBudgetMs),
                      1.0, "within the budget"));
    const std::optional<double> longDefinition = f.Ms("layout_bench", "BM_ResizeSixPicturesLongDefinition");
    rows.push_back(WithTimeGoal(Compared("Layout at 1920 × 1080: six pictures, a long definition",
                                         longDefinition, kNoFloor, std::nullopt),
                                longDefinition, 1.0, "≤ 1 ms"));
    for (const auto& [benchmark, screen] : std::vector<std::pair<std::string, std::string>>{
             {"BM_ResizeSixPicturesWord", "six pictures, a word"},
             {"BM_ResizeThreeLineSentence", "three pictures, a three-line sentence"}}) {
        rows.push_back(Compared("Layout at 1920 × 1080: " + screen, f.Ms("layout_bench", benchmark), kNoFloor,
                                std::nullopt));
    }
    // The goal is the processor time: on the fast clock the training waits for nothing.
    const std::optional<double> windowTraining = f.CpuMs("exercise_bench", "BM_ThirtyMinuteTraining");
    rows.push_back(WithTimeGoal(Compared("Exercise: a 30-minute training on the fast clock (CPU)",
                                         windowTraining, "the training's real time: ", kThirtyMinutesMs),
                                windowTraining, 1000.0, "≤ 1 s"));
    rows.push_back(Compared("Training logic alone: a simulated 30-minute training",
                            f.Ms("training_bench", "BM_ThirtyMinuteTraining"),
                            "the training's real time: ", kThirtyMinutesMs));
    rows.push_back(Compared("Training logic alone: next task and its answer, 6 pictures",
                            f.Ms("training_bench", "BM_NextTaskAndAnswer"),
                            "the tick's budget: ", kTickBudgetMs));
    rows.push_back(Compared("Timer: one tick on the manual clock", f.Ms("timer_bench", "ManualClockTick"),
                            "the tick's budget: ", kTickBudgetMs));
    rows.push_back(Compared("Timer: one tick through the Qt event loop", f.Ms("timer_bench", "EventLoopTick"),
                            "the tick's budget: ", kTickBudgetMs));
    rows.push_back(
        WithRatioGoal(Compared("Demo container remade from the cached recordings",
                               f.Ms("demo_bench", "BM_CachedRegeneration"), "the goal's time: ", 2000.0),
                      1.0, "under 2 s"));
    rows.push_back(Compared("Demo container made from an empty cache",
                            f.Ms("demo_bench", "BM_ColdGeneration"), kNoFloor, std::nullopt));
    const std::optional<double> reportMs = f.Ms("report_bench", "BM_ReportOf500Trainings");
    rows.push_back(
        WithRatioGoal(Compared("kvr-host: the report on 500 trainings of 60 answers (PDF)", reportMs,
                               "read the answers' rows: ", f.Ms("report_bench", "BM_ReadAnswerRowsFloor")),
                      2.0, "≤ 2 × floor"));
    rows.push_back(
        WithTimeGoal(Compared("kvr-host: the same report against a second", reportMs, kNoFloor, std::nullopt),
                     reportMs, 1000.0, "under 1 s"));
    for (const auto& [tab, benchmark] : {std::pair("the history", "BM_OpenWindowToHistory/2000"),
                                         std::pair("the answers' tab", "BM_OpenWindowToAnswers/2000")}) {
        const std::optional<double> opened = f.Ms("host_window_bench", benchmark);
        rows.push_back(WithTimeGoal(
            Compared(std::string("kvr-host: the window on 2,000 trainings of 50 answers, to ") + tab, opened,
                     kNoFloor, std::nullopt),
            opened, 300.0, "under 0.3 s"));
    }
    rows.push_back(Compared("kvr-host: the same on 20,000 trainings, to the answers' tab",
                            f.Ms("host_window_bench", "BM_OpenWindowToAnswers/20000"), kNoFloor,
                            std::nullopt));
    Row windowMemory;
    const std::optional<double> small =
        f.Counter("host_window_bench", "BM_OpenWindowToAnswers/2000", "peakMiB");
    const std::optional<double> large =
        f.Counter("host_window_bench", "BM_OpenWindowToAnswers/20000", "peakMiB");
    windowMemory.work =
        "kvr-host: memory the window takes to the answers' tab, 20,000 trainings (10 × the answers)";
    windowMemory.ours = Mib(large);
    windowMemory.floor = "2,000 trainings: " + Mib(small);
    if (small && large && *small > 0.0) {
        windowMemory.ratio = *large / *small;
    }
    rows.push_back(windowMemory);
    rows.push_back(
        WithRatioGoal(Compared("kvr-studio: a 12-megapixel photo made into a 480 × 480 picture",
                               f.Ms("studio_bench", "BM_ImportPhoto"),
                               "Qt's decode, scale and encode: ", f.Ms("studio_bench", "BM_PhotoQtFloor")),
                      1.3, "≤ 1.3 × floor"));
    rows.push_back(WithRatioGoal(
        Compared("kvr-studio: saving a container of 2,000 items", f.Ms("studio_bench", "BM_SaveWork2000"),
                 "kvr-pack on the same files: ", f.Ms("studio_bench", "BM_PackFloor2000")),
        1.2, "≤ 1.2 × floor"));
    rows.push_back(WithRatioGoal(
        Compared("kvr-studio: importing 500 phone photos (4000 × 3000) with recordings",
                 f.Ms("studio_bench", "BM_Import500PhonePhotos"), "decode the photos at the import's size: ",
                 f.Ms("studio_bench", "BM_Decode500PhotosReducedFloor")),
        1.2, "≤ 1.2 × floor"));
    rows.push_back(ImportMemory(f));
    rows.push_back(WithRatioGoal(Compared("kvr-host: start to the first exercise screen", host.contentMs,
                                          "a bare Qt window with one label: ", bare.contentMs),
                                 1.3, "≤ 1.3 × floor"));
    Row memory;
    memory.work = "kvr-host: resident memory on the first exercise screen";
    memory.ours = Mib(host.rssMib);
    memory.floor = "a bare Qt window with one label: " + Mib(bare.rssMib);
    memory.goalText = "≤ floor + 12 MiB";
    memory.goal = 12.0;
    if (host.rssMib && bare.rssMib && *bare.rssMib > 0.0) {
        memory.ratio = *host.rssMib / *bare.rssMib;
        memory.measured = *host.rssMib - *bare.rssMib;
    }
    rows.push_back(memory);
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_table DIR\n";
        return 2;
    }
    const fs::path folder = argv[1];
    Figures figures(folder);
    const std::vector<Row> rows =
        Rows(figures, ReadLaunch(folder / "host-launch.txt"), ReadLaunch(folder / "bare-launch.txt"));
    std::cout << "| Work | Ours | Floor | Ratio | Goal | Met |\n| --- | ---: | --- | ---: | --- | :---: |\n";
    for (const Row& row : rows) {
        std::cout << "| " << row.work << " | " << row.ours << " | " << row.floor << " | " << Ratio(row.ratio)
                  << " | " << row.goalText << " | " << Met(row) << " |\n";
    }
    return 0;
}
