// The content editor: a 12-megapixel photo made into the module's picture,
// against decoding, scaling and encoding it with Qt alone; a container of
// 2,000 items saved, against kvr-pack packing the same files.
#include "PackCommands.h"
#include "TestSupport.h"
#include "studio/PicturePrep.h"
#include "studio/RecordingPrep.h"
#include "studio/WorkSaver.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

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

} // namespace
