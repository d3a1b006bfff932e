// A word list as a spreadsheet saves it: delimiters, encodings, the columns
// named in Polish or English in any order, quotes, and the pictures of a
// folder found by the word.
#include "studio/StudioError.h"
#include "studio/WordListImport.h"

#include "TestSupport.h"
#include "platform/core/Cp1250.h"

#include <QImage>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace studio;

namespace {

// Every word has a picture.
std::optional<fs::path> AnyPicture(const std::string& word) {
    return fs::path(word + ".jpg");
}

WordListRead Read(const std::string& bytes, ImportReport& report) {
    return ReadWordList(bytes, &AnyPicture, false, report);
}

std::string Utf16Le(const std::string& utf8) {
    const std::u16string text = QString::fromStdString(utf8).toStdU16String();
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

struct Spreadsheet {
    const char* name;
    std::string bytes;
    const char* encoding;
    const char* delimiter;
};

class SpreadsheetTest : public ::testing::TestWithParam<Spreadsheet> {};

// One list, a basic word and a fruit with a definition holding the other
// delimiters, saved every way a spreadsheet saves it.
TEST_P(SpreadsheetTest, ReadsTheSameItems) {
    ImportReport report;
    const WordListRead read = Read(GetParam().bytes, report);
    EXPECT_EQ(report.encoding, GetParam().encoding);
    EXPECT_EQ(report.delimiter, GetParam().delimiter);
    ASSERT_EQ(read.items.size(), 3U);
    EXPECT_EQ(read.items[0].kind, ItemKind::BasicWord);
    EXPECT_EQ(read.items[0].word, "żaba");
    EXPECT_EQ(read.items[0].level, 1);
    EXPECT_EQ(read.items[1].kind, ItemKind::CategoryWord);
    EXPECT_EQ(read.items[1].word, "jabłko");
    EXPECT_EQ(read.items[2].kind, ItemKind::Definition);
    EXPECT_EQ(read.items[2].text, "Owoc; rośnie, spada.");
    EXPECT_EQ(read.rows.at(1).line, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SpreadsheetTest,
    ::testing::Values(
        Spreadsheet{
            "Utf8Semicolons",
            "słowo;kategoria;poziom;definicja\r\nżaba;;1;\r\njabłko;OWOCE;;\"Owoc; rośnie, spada.\"\r\n",
            "UTF-8", "średnik"},
        Spreadsheet{
            "Utf8BomCommas",
            "\xEF\xBB\xBFword,category,level,definition\nżaba,,1,\njabłko,OWOCE,,\"Owoc; rośnie, spada.\"\n",
            "UTF-8 ze znacznikiem BOM", "przecinek"},
        Spreadsheet{
            "Windows1250Semicolons",
            kvr::cp1250::FromUtf8(
                "Słowo;Kategoria;Poziom;Definicja\r\nżaba;;1;\r\njabłko;owoce;;\"Owoc; rośnie, spada.\"\r\n"),
            "Windows-1250", "średnik"},
        Spreadsheet{"Utf16Tabs",
                    Utf16Le("słowo\tkategoria\tpoziom\tdefinicja\r\nżaba\t\t1\t\r\njabłko\tOWOCE\t\tOwoc; "
                            "rośnie, spada.\r\n"),
                    "UTF-16", "tabulator"},
        // Columns in an order of their own, one more, names in both languages.
        Spreadsheet{"OtherOrder",
                    "definicja;uwagi;Level;SŁOWO;kategoria\n;;1;żaba;\n\"Owoc; rośnie, spada.\";z "
                    "kuchni;;jabłko;OWOCE\n",
                    "UTF-8", "średnik"},
        // The last fields of a row left off, as some spreadsheets save them.
        Spreadsheet{"ShortRows",
                    "słowo;poziom;kategoria;definicja\nżaba;1\njabłko;;OWOCE;\"Owoc; rośnie, spada.\"\n",
                    "UTF-8", "średnik"}),
    [](const ::testing::TestParamInfo<Spreadsheet>& row) { return std::string(row.param.name); });

TEST(WordListTest, ExtraColumnsAreLeftOutWithANote) {
    ImportReport report;
    Read("uwagi;słowo;;poziom;zdjęcie\nstare;kot;;1;kot.png\n", report);
    EXPECT_EQ(report.notes,
              std::vector<std::string>{"pominięto kolumny, których import nie zna: „uwagi”, „zdjęcie”"});
}

struct Refused {
    const char* name;
    std::string bytes;
    int line;
    const char* saying;
};

class RefusedListTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedListTest, SaysWhatWasFoundAndWhatToDo) {
    ImportReport report;
    try {
        Read(GetParam().bytes, report);
        FAIL() << "accepted";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.line, GetParam().line);
        EXPECT_NE(std::string(error.what()).find(GetParam().saying), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedListTest,
    ::testing::Values(
        Refused{"Empty", "", 1, "plik jest pusty; pierwszy wiersz listy musi podawać nazwy kolumn"},
        Refused{"NoHeader", "kot;;1;\npies;;1;\n", 1,
                "nie nazywa kolumny ze słowami (znaleziono: „kot”, „”, „1”, „”); pierwszy wiersz listy musi"},
        Refused{"TwoWordColumns", "słowo;word\nkot;kot\n", 1,
                "kolumna „słowo” występuje dwa razy (kolumny 1 i 2); zostaw jedną"},
        Refused{"FirstLevelNotOne", "słowo;poziom\nkot;2\n", 2,
                "pierwszy wiersz zestawu podstawowego musi mieć poziom 1"},
        // Not UTF-8: read as Windows-1250, where 0x81 is no letter.
        Refused{"NotACodePageLetter", kvr::cp1250::FromUtf8("słowo;poziom\n") + "k\x81t;1\n", 2,
                "U+0081 nie mieści się w stronie kodowej 1250"}),
    [](const ::testing::TestParamInfo<Refused>& row) { return std::string(row.param.name); });

// Each limit of the reading just inside and just outside it.
struct Edge {
    const char* name;
    std::string bytes;
    std::optional<std::string> word; // the word read, or nothing when refused
    const char* saying;              // part of the refusal
};

class ListEdgeTest : public ::testing::TestWithParam<Edge> {};

TEST_P(ListEdgeTest, IsTakenOrRefused) {
    ImportReport report;
    try {
        const WordListRead read = Read("słowo;kategoria;definicja\n" + GetParam().bytes, report);
        ASSERT_TRUE(GetParam().word) << "accepted: " << read.items.at(0).word;
        EXPECT_EQ(read.items.at(0).word + "|" + (read.items.size() > 1 ? read.items[1].text : ""),
                  *GetParam().word);
    } catch (const ImportError& error) {
        EXPECT_FALSE(GetParam().word) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().saying), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ListEdgeTest,
    ::testing::Values(
        // A doubled quote inside quotes is one quote; a single one ends the field too soon.
        Edge{"DoubledQuote", "kot;DOM;\"Mówi \"\"miau\"\".\"\n", "kot|Mówi \"miau\".", ""},
        Edge{"SingleQuote", "kot;DOM;\"Mówi \"miau\".\"\n", std::nullopt,
             "po cudzysłowie zamykającym pole stoi „m”"},
        Edge{"EmptyQuoted", "\"kot\";DOM;\"\"\n", "kot|", ""},
        // A byte order mark is taken only where it begins the file (or a
        // field); inside a word it is a character the module cannot show.
        Edge{"BomInAWord", "ko\xEF\xBB\xBFt;DOM;\n", std::nullopt, "znak U+FEFF nie mieści się"},
        // The longest word the module reads is 99 bytes in its code page.
        Edge{"LongestWord", Repeated("ż", 99) + ";DOM;\n", Repeated("ż", 99) + "|", ""},
        Edge{"WordTooLong", std::string(100, 'x') + ";DOM;\n", std::nullopt, "dłuższy niż 99"},
        // A word the parser would take for an item's number.
        Edge{"DigitLast", "kot3;DOM;\n", "kot3|", ""},
        Edge{"DigitFirst", "3kot;DOM;\n", std::nullopt, "zostałoby odczytane jako numer pozycji"},
        Edge{"BareDigit", "3;DOM;\n", "3|", ""}),
    [](const ::testing::TestParamInfo<Edge>& row) { return std::string(row.param.name); });

// A word's picture in a folder: the name as written first, else the one
// file whose name differs in letter case alone.
class PictureFolderTest : public ::testing::Test {
protected:
    void Picture(const std::string& name) const {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString((folder / name).string())));
    }
    StudioWork Import(const std::string& word, ImportReport& report) const {
        kvrtest::WriteBytes(dir / "lista.csv", "słowo;kategoria\n" + word + ";DOM\n");
        ImportOptions options;
        options.list = dir / "lista.csv";
        options.pictures = folder;
        return ImportWordList(options, {}, report);
    }

    kvrtest::TempDir dir;
    fs::path folder = [this] {
        fs::create_directories(dir / "obrazki");
        return dir / "obrazki";
    }();
};

TEST_F(PictureFolderTest, TheNameAsWrittenFirstThenTheOneOfOtherCase) {
    Picture("Kot.png");
    ImportReport report;
    EXPECT_NE(Import("kot", report).Picture("kot"), nullptr);
    Picture("kot.jpg");
    EXPECT_NE(Import("kot", report).Picture("kot"), nullptr);
    try {
        Import("KOT", report);
        FAIL() << "two pictures taken for one";
    } catch (const ImportError& error) {
        EXPECT_NE(std::string(error.what()).find("do słowa „KOT” pasuje w folderze"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("kilka plików (Kot.png, kot.jpg); zostaw jeden"),
                  std::string::npos)
            << error.what();
    }
}

// Cancel counts up to the last picture: a cancel that comes while it is
// prepared ends the import too; after it, the import is done.
TEST_F(PictureFolderTest, CancelWhilePicturesArePreparedKeepsNothing) {
    std::string list = "słowo;kategoria\n";
    for (const char* word : {"kot", "pies", "lis"}) {
        Picture(std::string(word) + ".png");
        list += std::string(word) + ";DOM\n";
    }
    kvrtest::WriteBytes(dir / "lista.csv", list);
    ImportOptions options;
    options.list = dir / "lista.csv";
    options.pictures = folder;
    for (const std::size_t cancelAt : {1U, 3U, 4U}) {
        bool cancel = false;
        const Progress progress{[&](std::size_t done, std::size_t) { cancel = done >= cancelAt; },
                                [&] { return cancel; }};
        ImportReport report;
        if (cancelAt <= 3) {
            EXPECT_THROW(ImportWordList(options, progress, report), SaveCancelled) << cancelAt;
        } else {
            EXPECT_EQ(ImportWordList(options, progress, report).items.size(), 3U);
        }
    }
}

} // namespace
