// Decoding a 640 x 480 JPEG and showing it stretched in a TImage, against
// decoding it alone with Qt's decoder (the floor the layer cannot beat).
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Jpeg.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A photograph-like picture: smooth gradients with fine detail.
const std::string& Photo() {
    static const std::string bytes = [] {
        TForm warmUp(nullptr); // brings up the application object
        QImage image(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                image.setPixel(x, y, qRgb((x * 255) / 640, (y * 255) / 480, ((x ^ y) * 7) & 0xFF));
            }
        }
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        return encoded.toStdString();
    }();
    return bytes;
}

void BM_QtDecodeOnly(benchmark::State& state) {
    const std::string& bytes = Photo();
    for (auto _ : state) {
        QImage image;
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                           "JPEG");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_QtDecodeOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeAndShowStretched(benchmark::State& state) {
    const std::string& bytes = Photo();
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    form.Show();
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(30, 30, 240, 240);
    image->SetStretch(true);
    Application->ProcessMessages(); // the window is exposed, so Repaint paints at once
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    for (auto _ : state) {
        stream.Seek(0, SeekOrigin::Beginning);
        auto jpeg = std::make_unique<TJPEGImage>();
        TJPEGImage* graphic = jpeg.get();
        image->Picture()->SetGraphic(std::move(jpeg));
        graphic->LoadFromStream(stream);
        image->Repaint();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeAndShowStretched)->Unit(benchmark::kMillisecond);

} // namespace
