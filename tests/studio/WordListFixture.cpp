#include "WordListFixture.h"

#include "studio/RecordingPrep.h"

#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <cmath>

namespace fs = std::filesystem;

namespace studiotest {
namespace {

const std::vector<std::string> kFruit = {"jabłko", "gruszka", "śliwka", "wiśnia", "banan", "cytryna"};

void WritePicture(const fs::path& path, QColor colour, const char* format) {
    QImage image(160 + static_cast<int>(path.string().size()), 120, QImage::Format_RGB32);
    image.fill(colour);
    QImageWriter(QString::fromStdString(path.string()), format).write(image);
}

std::string Tone(int rateHz, double hz) {
    std::vector<short> samples(static_cast<std::size_t>(rateHz / 4), 0);
    for (int i = 0; i < rateHz / 2; ++i) {
        samples.push_back(static_cast<short>(8000.0 * std::sin(2.0 * M_PI * hz * i / rateHz)));
    }
    return studio::WavOfSamples(samples, rateHz);
}

std::string DefinitionOf(const std::string& word) {
    if (word == "banan") {
        return "\"Żółty, długi owoc.\"";
    }
    return word == "cytryna" ? "Kwaśny owoc." : "";
}

} // namespace

const std::vector<std::string> kBasicWords = {"żaba", "łódź", "gęś", "ćma", "dom", "lis"};

WordList::WordList(const std::string& rows) {
    fs::create_directories(pictures);
    fs::create_directories(recordings);
    std::string csv = "word,category,level,definition\r\n";
    int n = 0;
    for (const std::string& word : kBasicWords) {
        csv += word + ",,1,\r\n";
        Add(word, n++);
    }
    for (const std::string& word : kFruit) {
        csv += word + ",OWOCE,," + DefinitionOf(word) + "\r\n";
        Add(word, n++);
    }
    kvrtest::WriteBytes(list, csv + rows);
}

void WordList::Add(const std::string& word, int n) const {
    WritePicture(pictures / (word + (n % 2 ? ".png" : ".jpg")), QColor::fromHsv(n * 30, 200, 200),
                 n % 2 ? "png" : "jpeg");
    kvrtest::WriteBytes(recordings / (word + ".wav"), Tone(n % 2 ? 22050 : 48000, 200.0 + 40.0 * n));
}

studio::ImportOptions WordList::Options() const {
    studio::ImportOptions options;
    options.list = list;
    options.pictures = pictures;
    options.recordings = recordings;
    return options;
}

std::vector<std::string> WordList::Args(const fs::path& out, const std::string& base) const {
    return {"--import",          list.string(), "--pictures", pictures.string(), "--recordings",
            recordings.string(), "--out",       out.string(), "--base",          base};
}

} // namespace studiotest
