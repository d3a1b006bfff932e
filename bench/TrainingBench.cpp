// NextTask + RecordAnswer for one answer on a 6-picture board, and a whole
// simulated 30-minute training through the data module and a real settings
// window (offscreen).
#include "content/ContainerWriter.h"
#include "platform/Cp1250.h"
#include "settings/TavelkorPanelForm.h"
#include "training/TavelkorData.h"
#include "training/TrainingDriver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A basic set of 12 levels of 40 items, in a container in a fresh folder,
// with the log under that folder too.
struct Training {
    Training() : dir(fs::temp_directory_path() / ("training_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        setenv("APPDATA", dir.c_str(), 1);
        std::string text = "PODSTAWOWE\n";
        int picture = 0;
        for (int level = 0; level < 12; ++level) {
            for (int i = 1; i <= 40; ++i) {
                text += std::to_string(i) + ". p" + std::to_string(++picture) + "\n";
            }
        }
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", kvr::cp1250::FromUtf8(text));
        writer.WriteTo(dir / "kvr_Tavelkor.dat");
        data.reset(MakeComponent<TTavelkorData>(nullptr, dir));
        window = std::make_unique<TTavelkorPanelForm>(nullptr);
        window->UDNoElements->SetPosition(6);
        window->UDPoziom->SetPosition(6);
        data->settingsWindow = window.get();
        data->Seed(1);
    }
    ~Training() {
        data.reset();
        window.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<TTavelkorPanelForm> window;
    std::unique_ptr<TTavelkorData> data;
};

void BM_NextTaskAndAnswer(benchmark::State& state) {
    Training training;
    TTavelkorData& data = *training.data;
    data.ClearLevelRecords();
    data.StartLevel();
    SngQuest task;
    for (auto _ : state) {
        if (data.NextTask(task) != 1) {
            state.PauseTiming();
            data.ClearLevelRecords();
            data.StartLevel();
            state.ResumeTiming();
            continue;
        }
        task.chosenPosition = task.correctPosition;
        task.responseLeft = 20.0F;
        benchmark::DoNotOptimize(data.RecordAnswer(task));
    }
}
BENCHMARK(BM_NextTaskAndAnswer)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThirtyMinuteTraining(benchmark::State& state) {
    Training training;
    const ScriptedPatient patient{
        [](int n, const SngQuest&) { return n % 4 == 0 ? Response::Wrong : Response::Right; }, {}};
    int tasks = 0;
    for (auto _ : state) {
        tasks = TrainingDriver(*training.data, DriverTiming{10.0, -1}).Run(patient).answers;
    }
    state.counters["tasks"] = tasks;
}
BENCHMARK(BM_ThirtyMinuteTraining)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
