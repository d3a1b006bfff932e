// The content editor: a 12-megapixel photo made into the module's picture,
// against decoding, scaling and encoding it with Qt alone; a container of
// 2,000 items saved, against kvr-pack packing the same files; 500 phone
// photos with their recordings imported, against decoding the photos at the
// size the import decodes them at.
#include "ImportCommand.h"
#include "PackCommands.h"
#include "TestSupport.h"
#include "studio/PicturePrep.h"
#include "studio/RecordingPrep.h"
#include "studio/WorkSaver.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

QByteArray Jpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A 4000 x 3000 photo-like picture: gradients and noise, so the coder works.
const QByteArray& TwelveMegapixels() {
    static const QByteArray jpeg = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                line[x] = qRgb(x * 255 / 4000, y * 255 / 3000, ((x * 7919) ^ (y * 104729)) & 0xFF);
            }
        }
        return Jpeg(image, 90);
    }();
    return jpeg;
}

void BM_ImportPhoto(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(studio::PreparePicture(TwelveMegapixels()).jpeg);
    }
}
BENCHMARK(BM_ImportPhoto)->Unit(benchmark::kMillisecond);

// Qt alone: decode the whole photo, cut the square, scale it, encode it.
void BM_PhotoQtFloor(benchmark::State& state) {
    for (auto _ : state) {
        const QImage image = QImage::fromData(TwelveMegapixels(), "jpeg");
        const int side = std::min(image.width(), image.height());
        const QImage square = image.copy((image.width() - side) / 2, 0, side, side)
                                  .scaled(480, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(Jpeg(square, 88));
    }
}
BENCHMARK(BM_PhotoQtFloor)->Unit(benchmark::kMillisecond);

// 2,000 words of the basic set, 40 a level, each with its picture and
// recording, on a base of the few entries a training needs besides.
struct LargeWork {
    studio::StudioWork work;
    std::vector<ContainerWriter::Entry> base;
    kvrtest::TempDir dir;

    LargeWork() {
        const std::string picture = studio::PreparePicture(QImage(480, 480, QImage::Format_RGB32)).jpeg;
        std::vector<short> samples(44100 / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<short>((i % 100) * 200);
        }
        const std::string wav = studio::WavOfSamples(samples, 44100);
        for (int i = 0; i < 2000; ++i) {
            studio::StudioItem item;
            item.word = "słowo" + std::string(1, static_cast<char>('a' + i % 26)) +
                        std::string(1, static_cast<char>('a' + i / 26 % 26)) +
                        std::string(1, static_cast<char>('a' + i / 676));
            item.level = i / 40 + 1;
            work.items.push_back(item);
            work.SetPicture(item.word, picture);
            work.SetRecording(item.word, wav);
        }
        for (const char* question :
             {"wav\\pytania\\O_co_dokładnie_chodzi.wav", "wav\\_najlatwiejsze\\_pause.wav"}) {
            base.push_back({AnsiString::FromUtf8(question), wav, 255});
        }
    }
};

LargeWork& Large() {
    static LargeWork large;
    return large;
}

void BM_SaveWork2000(benchmark::State& state) {
    LargeWork& large = Large();
    for (auto _ : state) {
        benchmark::DoNotOptimize(studio::SaveWork(large.work, large.base, large.dir / "saved.dat", {}));
    }
}
BENCHMARK(BM_SaveWork2000)->Unit(benchmark::kMillisecond);

// The same files in a folder, packed by kvr-pack's own command.
void BM_PackFloor2000(benchmark::State& state) {
    LargeWork& large = Large();
    studio::SaveReport report;
    const ContainerWriter container = studio::BuildContainer(large.work, large.base, {}, report);
    const fs::path folder = large.dir / "folder";
    for (const ContainerWriter::Entry& entry : container.Entries()) {
        std::string name = entry.name.ToUtf8();
        std::replace(name.begin(), name.end(), '\\', '/');
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << entry.data;
    }
    std::ostringstream err;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CreateContainer(large.dir / "packed.dat", folder, err));
    }
}
BENCHMARK(BM_PackFloor2000)->Unit(benchmark::kMillisecond);

#ifdef KVR_DEMO_CONTAINER
// A phone's folder of photos and a voice recorder's of recordings for a word
// list of `count` words, ten a level: every photo the same 4000 x 3000 JPEG
// and every recording the same 1.5 s at 48 kHz, each a hard link, so the
// folders take the room of one of each while the import reads every file.
struct PhoneFolders {
    kvrtest::TempDir dir;
    std::vector<fs::path> photos;
    std::vector<std::string> args;

    explicit PhoneFolders(int count) {
        fs::create_directories(dir / "obrazki");
        fs::create_directories(dir / "nagrania");
        std::ofstream(dir / "photo.jpg", std::ios::binary) << TwelveMegapixels().toStdString();
        std::vector<short> voice(48000 / 4, 0);
        for (int i = 0; i < 48000; ++i) {
            voice.push_back(static_cast<short>(9000.0 * std::sin(2.0 * M_PI * 220.0 * i / 48000.0)));
        }
        voice.resize(voice.size() + 48000 / 4, 0);
        std::ofstream(dir / "voice.wav", std::ios::binary) << studio::WavOfSamples(voice, 48000);
        std::string list = "word,category,level,definition\n";
        for (int i = 0; i < count; ++i) {
            const std::string word = "słowo" + std::string(1, static_cast<char>('a' + i % 26)) +
                                     std::string(1, static_cast<char>('a' + i / 26 % 26));
            list += word + ",," + std::to_string(i / 10 + 1) + ",\n";
            photos.push_back(dir / "obrazki" / (word + ".jpg"));
            fs::create_hard_link(dir / "photo.jpg", photos.back());
            fs::create_hard_link(dir / "voice.wav", dir / "nagrania" / (word + ".wav"));
        }
        std::ofstream(dir / "lista.csv", std::ios::binary) << list;
        args = {"--import",     (dir / "lista.csv").string(), "--pictures", (dir / "obrazki").string(),
                "--recordings", (dir / "nagrania").string(),  "--out",      (dir / "moje.dat").string()};
    }
};

PhoneFolders& Phone(int count) {
    static std::map<int, std::unique_ptr<PhoneFolders>> folders;
    auto& made = folders[count];
    if (!made) {
        made = std::make_unique<PhoneFolders>(count);
    }
    return *made;
}

// The heap in use (every arena, and the blocks mapped on their own).
double HeapMib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The most heap in use while it runs, above what was in use before.
class HeapPeak {
public:
    HeapPeak()
        : before_(HeapMib()), sampler_([this] {
              while (!done_) {
                  peak_ = std::max(peak_.load(), HeapMib());
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    double StopMib() {
        done_ = true;
        sampler_.join();
        return std::max(peak_.load(), HeapMib()) - before_;
    }

private:
    double before_;
    std::atomic<double> peak_{0.0};
    std::atomic<bool> done_{false};
    std::thread sampler_;
};

// kvr-studio --import on the folders, as a therapist runs it: each photo
// read, decoded scaled down, cut, scaled and coded; each recording read,
// trimmed, resampled and normalised; the container written and checked.
void ImportPhonePhotos(benchmark::State& state, int count) {
    PhoneFolders& phone = Phone(count);
    double peakMib = 0.0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        HeapPeak heap;
        const int status = RunImport(phone.args, KVR_DEMO_CONTAINER, out, err);
        peakMib = heap.StopMib();
        if (status != 0) {
            state.SkipWithError(err.str().c_str());
        }
    }
    state.counters["heap_peak_mib"] = peakMib;
}

// The same import of a fifth as many: the memory an import needs does not
// grow with the list.
void BM_Import100PhonePhotos(benchmark::State& state) {
    ImportPhonePhotos(state, 100);
}
BENCHMARK(BM_Import100PhonePhotos)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Import500PhonePhotos(benchmark::State& state) {
    ImportPhonePhotos(state, 500);
}
BENCHMARK(BM_Import500PhonePhotos)->Iterations(1)->Unit(benchmark::kMillisecond);

// The photos read and decoded at the size the import decodes them at (a
// quarter of each side), nothing else.
void BM_Decode500PhotosReducedFloor(benchmark::State& state) {
    PhoneFolders& phone = Phone(500);
    for (auto _ : state) {
        for (const fs::path& photo : phone.photos) {
            QFile file(QString::fromStdString(photo.string()));
            file.open(QIODevice::ReadOnly);
            QBuffer buffer;
            buffer.setData(file.readAll());
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            reader.setScaledSize(QSize(1000, 750));
            benchmark::DoNotOptimize(reader.read());
        }
    }
}
BENCHMARK(BM_Decode500PhotosReducedFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace
