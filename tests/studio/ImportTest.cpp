// kvr-studio --import end to end: a word list with pictures and recordings
// made into a container the resource check passes and kvr-host trains on.
#include "studio/RecordingPrep.h"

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
TEST(ImportTest, SkipBadLeavesABadPictureOutAndABadRecordingToTheSynthesiser) {
    const WordList words("kot,DOM,,\n");
    kvrtest::WriteBytes(words.pictures / "kot.jpg", "not a picture");
    kvrtest::WriteBytes(words.recordings / "lis.wav", "not a recording");
    const fs::path out = words.dir / "moje.dat";
    const kvrtest::ToolResult stopped = RunTool(KVR_STUDIO_TOOL, words.Args(out, KVR_DEMO_CONTAINER));
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(stopped.err.find("wiersz 7: „lis”: nagranie lis.wav: "), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.err.find("(--skip-bad)"), std::string::npos) << stopped.err;
    EXPECT_FALSE(fs::exists(out));

    std::vector<std::string> args = words.Args(out, KVR_DEMO_CONTAINER);
    args.push_back("--skip-bad");
    const kvrtest::ToolResult result = RunTool(KVR_STUDIO_TOOL, args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Zaimportowano wierszy: 12 z 13"), std::string::npos) << result.out;
    EXPECT_NE(
        result.out.find("Pominięte, bo obrazek się nie nadaje (1):\n  wiersz 14: „kot”: obrazek kot.jpg: "),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Nagrania, które się nie nadają; powie je syntezator (1):\n  wiersz 7: „lis”: "
                              "nagranie lis.wav: "),
              std::string::npos)
        << result.out;
    RESDATFILE container(out);
    EXPECT_LT(container.FindEntry(AnsiString::FromUtf8("fot\\kot.jpg")), 0);
    EXPECT_GE(container.FindEntry(AnsiString::FromUtf8("wav\\_najlatwiejsze\\lis.wav")), 0);
    EXPECT_EQ(RunTool(KVR_CONTENT_TOOL, {"check", out.string()}).exitCode, 0);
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
