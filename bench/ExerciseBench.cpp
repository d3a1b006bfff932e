// The exercise window: one tick while the answer is awaited (the status
// refresh included), entering the next task with six new pictures against
// decoding those six JPEGs alone, and a whole 30-minute training on the fast
// clock with a patient who always answers right.
#include "TestSupport.h"
#include "content/ContainerWriter.h"
#include "exercise/TavelkorShowExer.h"
#include "platform/UiTesting.h"
#include "platform/core/Clock.h"
#include "platform/core/Cp1250.h"
#include "settings/TavelkorPanelForm.h"
#include "training/TavelkorData.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using enum TrainingState;

namespace {

const TDateTime kStart = EncodeDate(2024, 3, 1) + EncodeTime(9, 0, 0, 0);
constexpr int kPhotos = 6;

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes.toStdString();
}

// A 640 x 480 photograph-like JPEG, a different one for each seed.
std::string Photo(int seed) {
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 255) / 640, (y * 255) / 480, ((x ^ y) * (7 + seed)) & 0xFF));
        }
    }
    return Encoded(image, "JPEG");
}

// A basic set of `levels` levels of `perLevel` items, each its own picture
// p1, p2, ... (the first six photographs, the others a small one), and the
// control bar's clock tiles.
void WriteContainer(const fs::path& file, int levels, int perLevel, const std::vector<std::string>& photos) {
    ContainerWriter writer;
    std::string text = "PODSTAWOWE\n";
    int picture = 0;
    for (int level = 0; level < levels; ++level) {
        for (int i = 1; i <= perLevel; ++i) {
            const std::string name = "p" + std::to_string(++picture);
            text += std::to_string(i) + ". " + name + "\n";
            writer.Add("fot\\" + name + ".jpg",
                       photos[static_cast<std::size_t>(picture - 1) % photos.size()]);
        }
    }
    writer.Add("Tavelkor.txt", kvr::cp1250::FromUtf8(text));
    QImage tile(32, 32, QImage::Format_RGB32);
    tile.fill(qRgb(200, 200, 230));
    const std::string bitmap = Encoded(tile, "BMP");
    for (int t = 0; t < 8; ++t) {
        for (int number = 0; number <= 0x3C; ++number) {
            char name[32] = {};
            std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", t, number);
            writer.Add(name, bitmap);
        }
    }
    writer.WriteTo(file);
}

// The module's three objects on a container in a fresh folder, the log there too.
struct Module {
    Module(int levels, int perLevel) {
        TForm warmUp(nullptr); // brings up the application object for Qt's encoder
        std::vector<std::string> photos;
        for (int i = 0; i < kPhotos; ++i) {
            photos.push_back(Photo(i));
        }
        WriteContainer(dir / "kvr_Tavelkor.dat", levels, perLevel, photos);
        data.reset(MakeComponent<TTavelkorData>(nullptr, dir.path()));
        panel = std::make_unique<TTavelkorPanelForm>(nullptr);
        data->settingsWindow = panel.get();
        data->Seed(1);
        window.reset(MakeComponent<TTavelkorShowExer>(nullptr, *data, dir.path()));
    }
    ~Module() {
        window.reset();
        data.reset();
        panel.reset();
    }
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData{"APPDATA", dir.path().string()};
    std::unique_ptr<TTavelkorPanelForm> panel;
    std::unique_ptr<TTavelkorData> data;
    std::unique_ptr<TTavelkorShowExer> window;
};

void TickUntil(kvr::ManualClock& clock, const TTavelkorShowExer& window, TrainingState state) {
    for (int i = 0; i < 10'000 && window.state != state; ++i) {
        clock.Advance(100);
    }
}

// The training's tick while a six-picture board awaits the answer, with the
// response clock and every row of the information panel shown, against the
// 100 ms between two ticks.
void BM_AnswerTick(benchmark::State& state) {
    kvr::ManualClock clock(kStart);
    kvr::InstalledClock installed(clock);
    Module module(1, 8);
    module.panel->UDNoElements->SetPosition(6);
    module.panel->CkCzasReakcji->SetChecked(true);
    module.panel->UDCzasReakcji->SetPosition(60);
    module.panel->CkPonownaPrez->SetChecked(false);
    module.panel->CBInfoPanel->SetItemIndex(2);
    TTavelkorShowExer& window = *module.window;
    window.Show();
    TickUntil(clock, window, stAnswer);
    for (auto _ : state) {
        window.currentTask.responseLeft = 30.0F; // the answer never times out
        window.TimerTimer(&window);
    }
    window.Hide();
}
BENCHMARK(BM_AnswerTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void DecodeAll(const std::vector<std::string>& photos) {
    for (const std::string& bytes : photos) {
        QImage image;
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                           "JPEG");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Leaving the feedback for the next task of a six-picture board whose six
// pictures are all new to their slots: read from the container, decoded,
// shown and painted stretched. Each round also decodes the same six JPEGs
// with Qt alone, the floor; on a shared machine only the two measured side
// by side compare, so the counter "ratio" is the goal's figure.
void BM_NextTaskSixNewPictures(benchmark::State& state) {
    kvr::ManualClock clock(kStart);
    kvr::InstalledClock installed(clock);
    Module module(1, kPhotos);
    module.panel->UDNoElements->SetPosition(6);
    TTavelkorShowExer& window = *module.window;
    window.Show();
    TickUntil(clock, window, stAnswer);
    Application->ProcessMessages();
    std::vector<std::string> photos;
    for (int i = 0; i < kPhotos; ++i) {
        photos.push_back(Photo(i));
    }
    double loadMs = 0.0;  // the new task: container, decoding, the screen's state
    double paintMs = 0.0; // the pictures shown and painted stretched
    double floorMs = 0.0;
    for (auto _ : state) {
        window.state = stResult; // the same task comes again, its pictures read anew
        window.loadedPictureNames.fill(AnsiString());
        const double load = MillisecondsOf([&] { window.ImageClick(&window); });
        const double paint = MillisecondsOf([&] {
            TickUntil(clock, window, stPictures);
            Application->ProcessMessages();
        });
        loadMs += load;
        paintMs += paint;
        floorMs += MillisecondsOf([&] { DecodeAll(photos); });
        state.SetIterationTime((load + paint) / 1000.0);
    }
    state.counters["floor_ms"] = floorMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = (loadMs + paintMs) / floorMs;
    state.counters["load_ratio"] = loadMs / floorMs;
    state.counters["paint_ratio"] = paintMs / floorMs;
    window.Hide();
}
BENCHMARK(BM_NextTaskSixNewPictures)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole 30-minute training, modal, on the fast clock: the patient answers
// every task right as soon as its answer is awaited, by the digit key.
void BM_ThirtyMinuteTraining(benchmark::State& state) {
    Module module(20, 20);
    TTavelkorShowExer& window = *module.window;
    TTimer patient(nullptr);
    patient.SetInterval(100);
    patient.OnTimer = [&window](TComponent*) {
        if (window.state == stAnswer) {
            kvr::uitest::PressKey(window, std::to_string(window.currentTask.correctPosition));
        }
    };
    int tasks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kvr::FastClock clock(kStart);
        kvr::InstalledClock installed(clock);
        module.panel->UDPoziom->SetPosition(1);
        state.ResumeTiming();
        window.ShowModal();
        tasks = 0;
        for (const TrainingLevel& record : module.data->levelRecords) {
            tasks += record.total;
        }
    }
    state.counters["tasks"] = tasks;
}
BENCHMARK(BM_ThirtyMinuteTraining)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
