// kvr-studio --import end to end: a word list with pictures and recordings
// made into a container the resource check passes and kvr-host trains on.
#include "studio/RecordingPrep.h"

#include "SoundFixture.h"
#include "TestSupport.h"
#include "ToolRunner.h"
#include "WordListFixture.h"
#include "content/ResDatFile.h"
#include "platform/core/Cp1250.h"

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
    EXPECT_NE(imported.out.find("Zaimportowano wierszy: 12 z 12 (pozycji: 14)."), std::string::npos)
        << imported.out;
    EXPECT_NE(imported.err.find("kvr-studio: wiersz 12 z 12, zostało około 0 s\n"), std::string::npos)
        << imported.err;
    // The two definitions are spoken; every word has its own voice.
    EXPECT_NE(imported.out.find("Nagrania: własne 12, syntezatora 2 (w tym nowe: 2)."), std::string::npos)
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
    const char* found; // what the message says was found
    const char* todo;  // and what to do
};

class BadRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadRowTest, EndsTheImportSayingWhatWasFoundAndWhatToDo) {
    const WordList words(GetParam().rows);
    const fs::path out = words.dir / "moje.dat";
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, words.Args(out, KVR_DEMO_CONTAINER));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("lista.csv, wiersz " + std::to_string(GetParam().line) + ": "),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(GetParam().found), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(GetParam().todo), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("; nic nie zapisano\n"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out.string() + ".partial"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadRowTest,
    ::testing::Values(
        BadRow{"MissingPicture", "kot,,1,\n", 14, "brak obrazka „kot.*”", "(--skip-missing)"},
        BadRow{"OutsideTheCodePage", "Ωmega,,1,\n", 14, "„Ω” nie mieści się", "popraw to słowo"},
        BadRow{"Marker", "a#b,,1,\n", 14, "„#”", "popraw to słowo"},
        BadRow{"ReadsAsNumber", "3d,,1,\n", 14, "numer pozycji", "popraw to słowo"},
        BadRow{"LevelGap", "kot,,3,\n", 14, "poziom 3 nie jest po kolei", "popraw poziom albo kolejność"},
        BadRow{"LevelOutOfRange", "kot,,0,\n", 14, "poziom 0 spoza zakresu 1–58", "spoza zakresu"},
        BadRow{"NoLevel", "kot,,,\n", 14, "poziom „”", "liczby od 1 do 58 w kolumnie „poziom”"},
        BadRow{"UnknownCategory", "kot,ZWIERZĘTA,,\n", 14, "nieznana kategoria „ZWIERZĘTA”",
               "wpisz jedną z: LUDZIE, OWOCE"},
        BadRow{"LevelWithCategory", "kot,DOM,2,\n", 14, "wiersz z kategorią nie ma poziomu",
               "usuń poziom albo kategorię"},
        BadRow{"DefinitionWithoutCategory", "kot,,1,Miauczy.\n", 14,
               "definicja jest tylko w wierszu z kategorią", "wpisz kategorię albo usuń definicję"},
        BadRow{"Duplicate", "dom,,1,\n", 14, "„dom”: to słowo już jest", "popraw ten wiersz"},
        BadRow{"TooLong", "żaba,DOM,," + std::string(1000, 'a') + "\n", 14, "dłuższy niż 99",
               "popraw ten wiersz"},
        BadRow{"NoWord", ",DOM,,\n", 14, "kolumna „słowo” jest pusta", "wpisz słowo albo usuń wiersz"},
        BadRow{"UndoubledQuote", "kot,DOM,,\"Łapie \"myszy\".\"\n", 14,
               "po cudzysłowie zamykającym pole stoi „m”", "zapisuje się podwójnie"},
        BadRow{"QuoteNeverClosed", "kot,DOM,,\"Łapie myszy.\n", 14,
               "cudzysłów otwierający pole nie zostaje zamknięty", "zamknij pole cudzysłowem"}),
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
        PhoneFiles{"HeicPhoto", "kot.heic", &Heic, nullptr, nullptr, 0, "Zaimportowano wierszy: 13 z 13"},
        PhoneFiles{"JpegNamedHeic", "kot.heic", [] { return Picture("jpeg"); }, nullptr, nullptr, 0,
                   "Zaimportowano wierszy: 13 z 13"},
        PhoneFiles{"HeicNamedJpg", "kot.jpg", &Heic, nullptr, nullptr, 0, "Zaimportowano wierszy: 13 z 13"},
        PhoneFiles{"JpegCutTwoThirds", "kot.jpg",
                   [] { return Picture("jpeg").left(Picture("jpeg").size() * 2 / 3); }, nullptr, nullptr, 1,
                   "wiersz 14: „kot”: obrazek „kot.jpg”: obrazek jest niepełny"},
        PhoneFiles{"SmallPicture", "kot.png", [] { return Picture("png", 100, 100); }, nullptr, nullptr, 0,
                   "Obrazki do sprawdzenia (1):\n  wiersz 14: „kot.png”: obrazek ma tylko 100 × 100 pikseli"},
        PhoneFiles{"TgaIsNotSearchedFor", "kot.tga", [] { return Picture("png"); }, nullptr, nullptr, 1,
                   "wiersz 14: brak obrazka „kot.*”"},
        PhoneFiles{"Mp3Recording", "kot.png", [] { return Picture("png"); }, "kot.mp3",
                   [] { return Voice(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100); }, 0,
                   "Nagrania: własne 13, syntezatora 2 (w tym nowe: 2)."},
        PhoneFiles{"FlacRecording", "kot.png", [] { return Picture("png"); }, "kot.flac",
                   [] { return Voice(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000); }, 0,
                   "Nagrania: własne 13, syntezatora 2 (w tym nowe: 2)."},
        PhoneFiles{"OpusRecording", "kot.png", [] { return Picture("png"); }, "kot.opus",
                   [] { return Voice(SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000); }, 0,
                   "Nagrania: własne 13, syntezatora 2 (w tym nowe: 2)."},
        PhoneFiles{"M4aRecording", "kot.png", [] { return Picture("png"); }, "kot.m4a",
                   [] { return std::string("\0\0\0\x1C", 4) + "ftypM4A " + std::string(64, '\0'); }, 1,
                   "wiersz 14: „kot”: nagranie „kot.m4a”: nagrania M4A (AAC) program nie odczyta: proszę je "
                   "zapisać jako MP3 albo WAV"}),
    [](const ::testing::TestParamInfo<PhoneFiles>& row) { return std::string(row.param.name); });

TEST(ImportTest, SkipMissingLeavesRowsWithoutAPictureOut) {
    const WordList words("kot,,1,\n");
    std::vector<std::string> args = words.Args(words.dir / "moje.dat", KVR_DEMO_CONTAINER);
    args.push_back("--skip-missing");
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Pominięte, bo nie ma obrazka (1):\n  wiersz 14: kot\n"), std::string::npos)
        << result.out;
}

// A picture or a recording that cannot be used ends the import at the first,
// naming it; with --skip-bad the row of the picture is left out and the
// recording left to the synthesiser, each named.
// The row left out takes its level along: the next level, written into the
// container as it streams, is numbered anew.
TEST(ImportTest, SkipBadLeavesABadPictureOutAndABadRecordingToTheSynthesiser) {
    const WordList words("kot,,2,\npies,,3,\n");
    kvrtest::WriteBytes(words.pictures / "kot.jpg", "not a picture");
    fs::copy_file(words.pictures / "żaba.jpg", words.pictures / "pies.jpg");
    kvrtest::WriteBytes(words.recordings / "lis.wav", "not a recording");
    const fs::path out = words.dir / "moje.dat";
    const kvrtest::ToolResult stopped = RunTool(KVR_STUDIO_TOOL, words.Args(out, KVR_DEMO_CONTAINER));
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(stopped.err.find("wiersz 7: „lis”: nagranie „lis.wav”: "), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.err.find("(--skip-bad)"), std::string::npos) << stopped.err;
    EXPECT_FALSE(fs::exists(out));

    std::vector<std::string> args = words.Args(out, KVR_DEMO_CONTAINER);
    args.push_back("--skip-bad");
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Zaimportowano wierszy: 13 z 14"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Uwaga: poziomy zestawu podstawowego ponumerowano od nowa"), std::string::npos)
        << result.out;
    EXPECT_NE(
        result.out.find("Pominięte, bo obrazek się nie nadaje (1):\n  wiersz 14: „kot”: obrazek „kot.jpg”: "),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Nagrania, które się nie nadają; powie je syntezator (1):\n  wiersz 7: „lis”: "
                              "nagranie „lis.wav”: "),
              std::string::npos)
        << result.out;
    RESDATFILE container(out);
    EXPECT_LT(container.FindEntry(AnsiString::FromUtf8("fot\\kot.jpg")), 0);
    EXPECT_GE(container.FindEntry(AnsiString::FromUtf8("wav\\_najlatwiejsze\\lis.wav")), 0);
    EXPECT_EQ(RunTool(KVR_CONTENT_TOOL, {"check", out.string()}).exitCode, 0);
    const std::string dump = RunTool(KVR_CONTENT_TOOL, {"dump", out.string()}).out;
    const std::size_t pies = dump.find("\"pictureNames\":[\"pies\"]");
    ASSERT_NE(pies, std::string::npos) << dump;
    EXPECT_NE(dump.rfind("\"level\":2", pies), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\"level\":3"), std::string::npos) << dump;
}

// A list as a Polish spreadsheet saves it: Windows-1250, semicolons, the
// columns named in Polish in an order of its own, a column of notes.
TEST(ImportTest, APolishSpreadsheetIsTakenAsItIs) {
    const WordList words;
    std::string csv = "Kategoria;Uwagi;Słowo;Definicja;Poziom\r\n";
    for (const std::string& word : studiotest::kBasicWords) {
        csv += ";do powtórki;" + word + ";;1\r\n";
    }
    csv += "OWOCE;;jabłko;\"Rośnie na drzewie; jest słodkie.\";\r\n";
    kvrtest::WriteBytes(words.list, kvr::cp1250::FromUtf8(csv));
    const fs::path out = words.dir / "moje.dat";
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, words.Args(out, KVR_DEMO_CONTAINER));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Zaimportowano wierszy: 7 z 7 (pozycji: 8)."), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Lista odczytana jako Windows-1250, pola rozdziela średnik."),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("pominięto kolumny, których import nie zna: „Uwagi”"), std::string::npos)
        << result.out;
    RESDATFILE container(out);
    EXPECT_GE(container.FindEntry(AnsiString::FromUtf8("fot\\żaba.jpg")), 0);
    EXPECT_GE(container.FindEntry(AnsiString::FromUtf8("fot\\jabłko.jpg")), 0);
    const kvrtest::ToolResult dump = RunTool(KVR_CONTENT_TOOL, {"dump", out.string()});
    EXPECT_NE(dump.out.find("Rośnie na drzewie; jest słodkie."), std::string::npos) << dump.out;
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
    EXPECT_NE(result.err.find("anulowano; nic nie zapisano"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out.string() + ".partial"));
}

TEST(ImportTest, BadOptionsAreToldInPolish) {
    const kvrtest::ToolResult unknown = RunTool(KVR_STUDIO_TOOL, {"--import", "a.csv", "--bogus"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("nieznana opcja albo brak jej wartości: --bogus"), std::string::npos)
        << unknown.err;
    const kvrtest::ToolResult incomplete = RunTool(KVR_STUDIO_TOOL, {"--import", "a.csv"});
    EXPECT_EQ(incomplete.exitCode, 2);
    EXPECT_NE(incomplete.err.find("folderu z obrazkami (--pictures FOLDER)"), std::string::npos)
        << incomplete.err;
}
