// NextTask + RecordAnswer for one answer on a 6-picture board, and a whole
// simulated 30-minute training through the data module and a real settings
// window (offscreen).
#include "TestSupport.h"
#include "content/ContainerWriter.h"
#include "platform/core/Cp1250.h"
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
    Training() {
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", kvr::cp1250::FromUtf8(kvrtest::BasicContent(12, 40)));
        writer.WriteTo(dir / "kvr_Tavelkor.dat");
        data.reset(MakeComponent<TTavelkorData>(nullptr, dir.path()));
        window = std::make_unique<TTavelkorPanelForm>(nullptr);
        window->UDNoElements->SetPosition(6);
        window->UDPoziom->SetPosition(6);
        data->settingsWindow = window.get();
        data->Seed(1);
    }
    ~Training() {
        data.reset();
        window.reset();
    }
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData{"APPDATA", dir.path().string()};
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
