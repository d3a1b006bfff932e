// kvr-studio --import end to end: a word list with pictures and recordings
// made into a container the resource check passes and kvr-host trains on.
#include "studio/RecordingPrep.h"

#include "SoundFixture.h"
#include "TestSupport.h"
#include "ToolRunner.h"
#include "WordListFixture.h"
#include "content/ResDatFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sndfile.h>

namespace fs = std::filesystem;
using kvrtest::RunTool;
using kvrtest::TempDir;
using studiotest::kBasicWords;
using studiotest::WordList;

namespace {

std::string EntryHash(RESDATFILE& container, const std::string& utf8Name) {
    std::vector<char> bytes;
    const int index = container.FindEntry(AnsiString::FromUtf8(utf8Name));
    EXPECT_GE(index, 0) << utf8Name;
    container.ReadEntry(index, bytes);
    char text[32] = {};
    std::snprintf(text, sizeof text, "%zx",
                  std::hash<std::string_view>{}(std::string_view(bytes.data(), bytes.size())));
    return text;
}

// Every caption and text the exercise window showed over a run.
std::set<std::string> ShownTexts(const fs::path& dumps) {
    std::set<std::string> texts;
    for (const fs::directory_entry& file : fs::directory_iterator(dumps)) {
        const QJsonObject dump =
            QJsonDocument::fromJson(QByteArray::fromStdString(kvrtest::ReadBytes(file.path()))).object();
        for (const QJsonValue control : dump["controls"].toArray()) {
            if (control["visible"].toBool()) {
                texts.insert(control["caption"].toString().toStdString());
            }
        }
    }
    return texts;
}

} // namespace

TEST(ImportTest, TwelveWordsTrainInKvrHost) {
    const WordList words;
    const fs::path out = words.dir / "moje.dat";
    const kvrtest::ToolResult imported = RunTool(KVR_STUDIO_TOOL, words.Args(out, KVR_DEMO_CONTAINER));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("imported 12 of 12 rows (14 items)"), std::string::npos) << imported.out;
    EXPECT_NE(imported.err.find("kvr-studio: wiersz 12 z 12, zostało około 0 s\n"), std::string::npos)
        << imported.err;
    // The two definitions are spoken; every word has its own voice.
    EXPECT_NE(imported.out.find("spoken by espeak-ng, having no recording of their own (2)"),
              std::string::npos)
        << imported.out;
    EXPECT_EQ(RunTool(KVR_CONTENT_TOOL, {"check", out.string()}).exitCode, 0);

    const TempDir run;
    const fs::path host = run / "host";
    fs::create_directories(host);
    for (const char* name : {"kvr-host", "kvr_Tavelkor.so", "libplatform.so", "libplatform_core.so"}) {
        fs::copy_file(fs::path(KVR_BIN_DIR) / name, host / name);
    }
    fs::copy_file(out, host / "kvr_Tavelkor.dat");
    const kvrtest::ScopedEnv appData("APPDATA", (run / "appdata").string());
    const kvrtest::ScopedEnv sound("KVR_SOUND", "null");
    const kvrtest::ScopedEnv soundLog("KVR_SOUND_LOG", (run / "sound.log").string());
    fs::create_directories(run / "appdata");
    const kvrtest::ToolResult trained = RunTool(
        (host / "kvr-host").string(),
        {"--headless", "--autoplay", "correct", "--patient", "Pacjent testowy", "--set", "ECzasTreningu=5",
         "--set", "CkPodpis=1", "--set", "UDNoElements=6", "--dump-controls", (run / "dumps").string()});
    ASSERT_EQ(trained.exitCode, 0) << trained.err;
    EXPECT_EQ(trained.err.find("brakując"), std::string::npos) << trained.err;

    const std::set<std::string> shown = ShownTexts(run / "dumps");
    RESDATFILE container(out);
    const std::string log = kvrtest::ReadBytes(run / "sound.log");
    int seen = 0;
    int heard = 0;
    for (const std::string& word : kBasicWords) {
        seen += shown.contains(word) ? 1 : 0;
        heard += log.find(EntryHash(container, "wav\\_najlatwiejsze\\" + word + ".wav")) != std::string::npos
                     ? 1
                     : 0;
    }
    EXPECT_EQ(seen, 6) << "captions of the basic set's words on the board of six";
    // The level's run ends once fewer unused words are left than a board
    // holds, so not every word becomes the one asked for.
    EXPECT_GE(heard, 3) << log;
}

struct BadRow {
    const char* name;
    std::string rows;
    int line;
    const char* saying;
};

class BadRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadRowTest, EndsTheImportNamingTheLineAndWritesNothing) {
    const WordList words(GetParam().rows);
    const fs::path out = words.dir / "moje.dat";
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, words.Args(out, KVR_DEMO_CONTAINER));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("line " + std::to_string(GetParam().line) + ": "), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(GetParam().saying), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out.string() + ".partial"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadRowTest,
    ::testing::Values(BadRow{"MissingPicture", "kot,,1,\n", 14, "no picture"},
                      BadRow{"OutsideTheCodePage", "Ωmega,,1,\n", 14, "„Ω” nie mieści się"},
                      BadRow{"Marker", "a#b,,1,\n", 14, "„#”"},
                      BadRow{"ReadsAsNumber", "3d,,1,\n", 14, "numer pozycji"},
                      BadRow{"LevelGap", "kot,,3,\n", 14, "out of order"},
                      BadRow{"LevelOutOfRange", "kot,,0,\n", 14, "outside 1..58"},
                      BadRow{"NoLevel", "kot,,,\n", 14, "needs a level"},
                      BadRow{"UnknownCategory", "kot,ZWIERZĘTA,,\n", 14, "unknown category „ZWIERZĘTA”"},
                      BadRow{"LevelWithCategory", "kot,DOM,2,\n", 14, "takes no level"},
                      BadRow{"DefinitionWithoutCategory", "kot,,1,Miauczy.\n", 14,
                             "only on a row with a category"},
                      BadRow{"Duplicate", "dom,,1,\n", 14, "już jest"},
                      BadRow{"TooLong", "żaba,DOM,," + std::string(1000, 'a') + "\n", 14, "dłuższy niż 99"},
                      BadRow{"FieldCount", "kot,DOM\n", 14, "expected 4 fields"}),
    [](const ::testing::TestParamInfo<BadRow>& row) { return std::string(row.param.name); });

namespace {

// A word of the basic set at line 14 with its picture and recording as a
// phone makes them.
struct PhoneFiles {
    const char* name;
    const char* picture; // its file name in the pictures folder
    std::function<QByteArray()> pictureBytes;
    const char* recording; // nullptr: none
    std::function<std::string()> recordingBytes;
    int exitCode;
    const char* saying; // on standard output when it is taken, on standard error when not
};

void PrintTo(const PhoneFiles& row, std::ostream* out) {
    *out << row.name;
}

QByteArray Picture(const char* format, int width = 320, int height = 240) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QByteArray Heic() {
    return QByteArray::fromStdString(kvrtest::ReadBytes(fs::path(KVR_STUDIO_FIXTURES) / "photo.heic"));
}

std::string Voice(int format, int rateHz) {
    return studiotest::Encoded(studiotest::ToneInSilence(rateHz, 1, 0.3, 0.2, 0.5), rateHz, 1, format);
}

class PhoneFilesTest : public ::testing::TestWithParam<PhoneFiles> {};

} // namespace

// The file's content decides what it is, on the import's path as in the
// window; every format the folders are searched for is read; what cannot
// be used is refused naming the word and the file, and says what to do.
TEST_P(PhoneFilesTest, AreTakenOrRefusedAsTheyAre) {
    const PhoneFiles& row = GetParam();
    const WordList words("kot,,1,\n");
    kvrtest::WriteBytes(words.pictures / row.picture, row.pictureBytes().toStdString());
    if (row.recording != nullptr) {
        kvrtest::WriteBytes(words.recordings / row.recording, row.recordingBytes());
    }
    const fs::path out = words.dir / "moje.dat";
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, words.Args(out, KVR_DEMO_CONTAINER));
    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    EXPECT_NE((row.exitCode == 0 ? result.out : result.err).find(row.saying), std::string::npos)
        << result.out << result.err;
    EXPECT_EQ(fs::exists(out), row.exitCode == 0);
    EXPECT_FALSE(fs::exists(out.string() + ".spool"));
    EXPECT_FALSE(fs::exists(out.string() + ".partial"));
}

INSTANTIATE_TEST_SUITE_P(
    Phone, PhoneFilesTest,
    ::testing::Values(
        PhoneFiles{"HeicPhoto", "kot.heic", &Heic, nullptr, nullptr, 0, "imported 13 of 13 rows"},
        PhoneFiles{"JpegNamedHeic", "kot.heic", [] { return Picture("jpeg"); }, nullptr, nullptr, 0,
                   "imported 13 of 13 rows"},
        PhoneFiles{"HeicNamedJpg", "kot.jpg", &Heic, nullptr, nullptr, 0, "imported 13 of 13 rows"},
        PhoneFiles{"JpegCutTwoThirds", "kot.jpg",
                   [] { return Picture("jpeg").left(Picture("jpeg").size() * 2 / 3); }, nullptr, nullptr, 1,
                   "line 14: „kot”: „kot.jpg”: obrazek jest niepełny"},
        PhoneFiles{"SmallPicture", "kot.png", [] { return Picture("png", 100, 100); }, nullptr, nullptr, 0,
                   "obrazki do sprawdzenia (1):\n  wiersz 14: „kot.png”: obrazek ma tylko 100 × 100 pikseli"},
        PhoneFiles{"TgaIsNotSearchedFor", "kot.tga", [] { return Picture("png"); }, nullptr, nullptr, 1,
                   "line 14: no picture"},
        PhoneFiles{"Mp3Recording", "kot.png", [] { return Picture("png"); }, "kot.mp3",
                   [] { return Voice(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100); }, 0,
                   "spoken by espeak-ng, having no recording of their own (2)"},
        PhoneFiles{"FlacRecording", "kot.png", [] { return Picture("png"); }, "kot.flac",
                   [] { return Voice(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000); }, 0,
                   "spoken by espeak-ng, having no recording of their own (2)"},
        PhoneFiles{"OpusRecording", "kot.png", [] { return Picture("png"); }, "kot.opus",
                   [] { return Voice(SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000); }, 0,
                   "spoken by espeak-ng, having no recording of their own (2)"},
        PhoneFiles{
            "M4aRecording", "kot.png", [] { return Picture("png"); }, "kot.m4a",
            [] { return std::string("\0\0\0\x1C", 4) + "ftypM4A " + std::string(64, '\0'); }, 1,
            "line 14: „kot”: nagrania M4A (AAC) program nie odczyta: proszę je zapisać jako MP3 albo WAV"}),
    [](const ::testing::TestParamInfo<PhoneFiles>& row) { return std::string(row.param.name); });

TEST(ImportTest, SkipMissingLeavesRowsWithoutAPictureOut) {
    const WordList words("kot,,1,\n");
    std::vector<std::string> args = words.Args(words.dir / "moje.dat", KVR_DEMO_CONTAINER);
    args.push_back("--skip-missing");
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("left out for want of a picture (1):\n  line 14: kot"), std::string::npos)
        << result.out;
}

TEST(ImportTest, InterruptedImportWritesNothing) {
    const WordList words;
    std::string rows;
    for (int i = 0; i < 400; ++i) {
        const std::string word = "słowo" + std::string(1, static_cast<char>('a' + i % 26)) +
                                 std::string(1, static_cast<char>('a' + i / 26));
        rows += word + ",DOM,,\n";
        fs::copy_file(words.pictures / "żaba.jpg", words.pictures / (word + ".jpg"));
    }
    kvrtest::WriteBytes(words.list, kvrtest::ReadBytes(words.list) + rows);
    const fs::path out = words.dir / "moje.dat";
    std::vector<std::string> args = {"-s", "INT", "--preserve-status", "0.6", KVR_STUDIO_TOOL};
    for (const std::string& arg : words.Args(out, KVR_DEMO_CONTAINER)) {
        args.push_back(arg);
    }
    const kvrtest::ToolResult result = RunTool("/usr/bin/timeout", args);
    EXPECT_EQ(result.exitCode, 130) << result.err;
    EXPECT_NE(result.err.find("cancelled; nothing was written"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out.string() + ".partial"));
}
