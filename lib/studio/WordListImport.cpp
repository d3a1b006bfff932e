#include "studio/WordListImport.h"

#include "studio/PicturePrep.h"
#include "studio/RecordingPrep.h"
#include "studio/StudioError.h"
#include "studio/TextRules.h"
#include "studio/WorkContent.h"

#include "platform/core/Cp1250.h"
#include "taskmodel/TaskTypes.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <array>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace studio {
namespace {

enum class Column { Word, Category, Level, Definition };

struct ColumnName {
    Column column;
    const char* name; // as the header writes it, lower case
};

constexpr std::array<ColumnName, 9> kColumnNames = {{{Column::Word, "słowo"},
                                                     {Column::Word, "slowo"},
                                                     {Column::Word, "word"},
                                                     {Column::Category, "kategoria"},
                                                     {Column::Category, "category"},
                                                     {Column::Level, "poziom"},
                                                     {Column::Level, "level"},
                                                     {Column::Definition, "definicja"},
                                                     {Column::Definition, "definition"}}};

// How the messages name each column.
constexpr std::array<const char*, 4> kColumnTitles = {"słowo", "kategoria", "poziom", "definicja"};

std::string Trimmed(const std::string& text) {
    return QString::fromUtf8(text).trimmed().toStdString();
}

std::optional<Column> ColumnOf(const std::string& header) {
    const std::string name = QString::fromUtf8(header).trimmed().toLower().toStdString();
    for (const ColumnName& known : kColumnNames) {
        if (name == known.name) {
            return known.column;
        }
    }
    return std::nullopt;
}

bool IsColumnName(const std::string& field) {
    return ColumnOf(field).has_value();
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw StudioError("nie można odczytać pliku " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian) {
    QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
    return QString(decoder(QByteArrayView(bytes).sliced(2))).toStdString();
}

// The list's text in UTF-8, and how it was read.
std::string Decoded(const std::string& bytes, ImportReport& report) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        report.encoding = "UTF-16";
        return Utf16ToUtf8(bytes, bytes[0] == '\xFE');
    }
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    const std::string text = bom ? bytes.substr(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(QByteArrayView(text));
    if (!utf8.hasError()) {
        report.encoding = bom ? "UTF-8 ze znacznikiem BOM" : "UTF-8";
        return decoded.toStdString();
    }
    report.encoding = "Windows-1250";
    report.notes.push_back("plik nie jest poprawnym UTF-8: odczytano go jako Windows-1250");
    return kvr::cp1250::ToUtf8(text);
}

const char* DelimiterName(char delimiter) {
    switch (delimiter) {
    case ';':
        return "średnik";
    case '\t':
        return "tabulator";
    default:
        return "przecinek";
    }
}

std::string CategoryList() {
    std::string list;
    for (const CategoryInfo& category : kCategories) {
        list += (list.empty() ? "" : ", ") + std::string(category.keyword);
    }
    return list;
}

std::string Quoted(const std::string& text) {
    return "„" + text + "”";
}

// Where each column stands in the header.
class Header {
public:
    Header(const CsvRow& row, ImportReport& report) : line_(row.line) {
        std::vector<std::string> leftOut;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            const std::optional<Column> column = ColumnOf(row.fields[i]);
            if (!column) {
                if (!Trimmed(row.fields[i]).empty()) {
                    leftOut.push_back(Quoted(Trimmed(row.fields[i])));
                }
                continue;
            }
            const auto at = static_cast<std::size_t>(*column);
            if (index_[at]) {
                throw ImportError(line_, "kolumna " + Quoted(kColumnTitles[at]) +
                                             " występuje dwa razy (kolumny " +
                                             std::to_string(*index_[at] + 1) + " i " + std::to_string(i + 1) +
                                             "); zostaw jedną");
            }
            index_[at] = i;
        }
        if (!index_[static_cast<std::size_t>(Column::Word)]) {
            std::string found;
            for (const std::string& field : row.fields) {
                found += (found.empty() ? "" : ", ") + Quoted(Trimmed(field));
            }
            throw ImportError(line_,
                              "pierwszy wiersz nie nazywa kolumny ze słowami (znaleziono: " + found +
                                  "); pierwszy wiersz listy musi podawać nazwy kolumn, np. "
                                  "słowo;kategoria;poziom;definicja (albo word,category,level,definition)");
        }
        if (!leftOut.empty()) {
            std::string names;
            for (const std::string& name : leftOut) {
                names += (names.empty() ? "" : ", ") + name;
            }
            report.notes.push_back("pominięto kolumny, których import nie zna: " + names);
        }
    }

    // The row's field of the column, trimmed; empty when the header or the row lacks it.
    std::string Field(const CsvRow& row, Column column) const {
        const std::optional<std::size_t>& at = index_[static_cast<std::size_t>(column)];
        return at && *at < row.fields.size() ? Trimmed(row.fields[*at]) : std::string();
    }

private:
    int line_;
    std::array<std::optional<std::size_t>, 4> index_;
};

// The files of a folder by their name without extension, for the given
// extensions (lower case, with the dot): the exact name first, else the only
// one whose name differs in letter case alone.
class MediaFolder {
public:
    MediaFolder(const fs::path& folder, const std::vector<std::string>& extensions) : folder_(folder) {
        const std::set<std::string> formats(extensions.begin(), extensions.end());
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            const std::string extension =
                QString::fromStdString(entry.path().extension().string()).toLower().toStdString();
            if (entry.is_regular_file() && formats.contains(extension)) {
                const std::string stem = entry.path().stem().string();
                exact_[stem].insert(entry.path());
                lower_[Lower(stem)].insert(entry.path());
            }
        }
        if (ec) {
            throw StudioError("nie można odczytać folderu " + folder.string());
        }
    }

    // Throws StudioError when several files could be the word's.
    std::optional<fs::path> Find(const std::string& word) const {
        if (const auto at = exact_.find(word); at != exact_.end()) {
            return Only(word, at->second);
        }
        if (const auto at = lower_.find(Lower(word)); at != lower_.end()) {
            return Only(word, at->second);
        }
        return std::nullopt;
    }

private:
    static std::string Lower(const std::string& text) {
        return QString::fromStdString(text).toLower().toStdString();
    }

    fs::path Only(const std::string& word, const std::set<fs::path>& files) const {
        if (files.size() == 1) {
            return *files.begin();
        }
        std::string names;
        for (const fs::path& file : files) {
            names += (names.empty() ? "" : ", ") + file.filename().string();
        }
        throw StudioError("do słowa " + Quoted(word) + " pasuje w folderze " + folder_.string() +
                          " kilka plików (" + names + "); zostaw jeden");
    }

    fs::path folder_;
    std::map<std::string, std::set<fs::path>> exact_;
    std::map<std::string, std::set<fs::path>> lower_;
};

class ListReader {
public:
    ListReader(const PictureLookup& pictures, bool skipMissing, ImportReport& report)
        : pictures_(pictures), skipMissing_(skipMissing), report_(report) {}

    void Read(const std::string& bytes) {
        const std::string text = Decoded(bytes, report_);
        const char delimiter = DetectDelimiter(text, &IsColumnName);
        report_.delimiter = DelimiterName(delimiter);
        const std::vector<CsvRow> csv = ReadCsv(text, delimiter);
        if (csv.empty()) {
            throw ImportError(1, "plik jest pusty; pierwszy wiersz listy musi podawać nazwy kolumn, np. "
                                 "słowo;kategoria;poziom;definicja");
        }
        const Header header(csv.front(), report_);
        for (std::size_t i = 1; i < csv.size(); ++i) {
            Take(header, csv[i]);
        }
        report_.rows = csv.size() - 1;
    }

    WordListRead read;
    std::vector<int> lineOfItem;

private:
    void Take(const Header& header, const CsvRow& csv) {
        const std::string word = header.Field(csv, Column::Word);
        if (word.empty()) {
            throw ImportError(csv.line, "wiersz nie ma słowa (kolumna „słowo” jest pusta); wpisz słowo albo "
                                        "usuń wiersz");
        }
        if (auto problem = WordProblem(word)) {
            throw ImportError(csv.line, Quoted(word) + ": " + *problem + "; popraw to słowo w arkuszu");
        }
        StudioItem item;
        item.word = word;
        const std::string category = header.Field(csv, Column::Category);
        const std::vector<StudioItem> taken =
            category.empty() ? Basic(header, csv, item) : InCategory(header, csv, item, category);
        if (category.empty()) {
            // A row left out still keeps its level's place in the order.
            basicLevel_ = taken.front().level;
        }
        std::optional<fs::path> picture;
        try {
            picture = pictures_(word);
        } catch (const StudioError& error) {
            throw ImportError(csv.line, error.what());
        }
        if (!picture) {
            if (!skipMissing_) {
                throw ImportError(csv.line, "brak obrazka " + Quoted(word + ".*") +
                                                "; dodaj do folderu obrazek o tej nazwie albo pomiń takie "
                                                "wiersze (--skip-missing)");
            }
            report_.skipped.push_back("wiersz " + std::to_string(csv.line) + ": " + word);
            return;
        }
        ListRow row{csv.line, word, *picture, {}};
        for (const StudioItem& one : taken) {
            row.items.push_back(read.items.size());
            read.items.push_back(one);
            lineOfItem.push_back(csv.line);
        }
        read.rows.push_back(std::move(row));
    }

    std::vector<StudioItem> Basic(const Header& header, const CsvRow& csv, StudioItem item) const {
        if (!header.Field(csv, Column::Definition).empty()) {
            throw ImportError(csv.line, "definicja jest tylko w wierszu z kategorią; wpisz kategorię albo "
                                        "usuń definicję");
        }
        item.kind = ItemKind::BasicWord;
        item.level = Level(header, csv);
        if (item.level < kLowestLevel || item.level > kHighestLevel) {
            throw ImportError(csv.line, "poziom " + std::to_string(item.level) + " spoza zakresu 1–58");
        }
        if (basicLevel_ == 0 && item.level != 1) {
            throw ImportError(csv.line, "poziom " + std::to_string(item.level) +
                                            ": pierwszy wiersz zestawu podstawowego musi mieć poziom 1, bo "
                                            "poziomy idą 1, 2, 3… bez przerwy; popraw poziom albo kolejność "
                                            "wierszy");
        }
        if (item.level != basicLevel_ && item.level != basicLevel_ + 1) {
            throw ImportError(csv.line, "poziom " + std::to_string(item.level) +
                                            " nie jest po kolei: poziomy zestawu podstawowego idą 1, 2, 3… "
                                            "bez przerwy, a poprzedni wiersz ma poziom " +
                                            std::to_string(basicLevel_) +
                                            "; popraw poziom albo kolejność wierszy");
        }
        return {item};
    }

    static int Level(const Header& header, const CsvRow& csv) {
        const std::string text = header.Field(csv, Column::Level);
        std::size_t used = 0;
        int level = 0;
        try {
            level = std::stoi(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (text.empty() || used != text.size()) {
            throw ImportError(csv.line,
                              "poziom " + Quoted(text) +
                                  ": wiersz bez kategorii to słowo zestawu podstawowego i potrzebuje "
                                  "poziomu, liczby od 1 do 58 w kolumnie „poziom”");
        }
        return level;
    }

    static std::vector<StudioItem> InCategory(const Header& header, const CsvRow& csv, StudioItem item,
                                              const std::string& category) {
        item.category = CategoryIndex(QString::fromStdString(category).toUpper().toStdString());
        if (item.category < 0) {
            throw ImportError(csv.line, "nieznana kategoria " + Quoted(category) +
                                            "; wpisz jedną z: " + CategoryList() +
                                            " albo zostaw pole puste dla słowa zestawu podstawowego");
        }
        if (!header.Field(csv, Column::Level).empty()) {
            throw ImportError(csv.line, "wiersz z kategorią nie ma poziomu (słowa kategorii tworzą jeden "
                                        "poziom); usuń poziom albo kategorię");
        }
        item.kind = ItemKind::CategoryWord;
        std::vector<StudioItem> taken = {item};
        if (const std::string definition = header.Field(csv, Column::Definition); !definition.empty()) {
            item.kind = ItemKind::Definition;
            item.text = definition;
            taken.push_back(item);
        }
        return taken;
    }

    const PictureLookup& pictures_;
    bool skipMissing_;
    ImportReport& report_;
    int basicLevel_ = 0;
};

QByteArray FileBytes(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        throw StudioError("nie można odczytać pliku " + path.string());
    }
    return file.readAll();
}

std::string Named(const ListRow& row, const std::string& text) {
    return "wiersz " + std::to_string(row.line) + ": " + Quoted(row.word) + ": " + text;
}

// The row's recording file, when it has one. Throws ImportError when
// several files could be it.
std::optional<fs::path> RecordingOf(const std::optional<MediaFolder>& recordings, const ListRow& row) {
    try {
        return recordings ? recordings->Find(row.word) : std::nullopt;
    } catch (const StudioError& error) {
        throw ImportError(row.line, error.what());
    }
}

// The row's picture and recording into the work, the recording made ready
// meanwhile the photo is decoded; false when the picture cannot be used and
// the row may be left out.
bool AddMedia(const ImportOptions& options, const std::optional<MediaFolder>& recordings, const ListRow& row,
              StudioWork& work, ImportReport& report) {
    const std::optional<fs::path> recording = RecordingOf(recordings, row);
    std::future<std::string> voice = std::async(std::launch::async, [&recording] {
        return recording ? PrepareRecording(FileBytes(*recording).toStdString()) : std::string();
    });
    try {
        PreparedPicture picture = PictureFromFile(row.picture);
        work.SetPicture(row.word, std::move(picture.jpeg));
        if (!picture.warning.empty()) {
            report.warnings.push_back("wiersz " + std::to_string(row.line) + ": " + picture.warning);
        }
    } catch (const StudioError& error) {
        if (!options.skipBad) {
            throw ImportError(row.line, Quoted(row.word) + ": obrazek " + error.what() +
                                            "; popraw obrazek albo pomiń takie wiersze (--skip-bad)");
        }
        report.badPictures.push_back(Named(row, std::string("obrazek ") + error.what()));
        return false;
    }
    try {
        if (!recording) {
            report.withoutVoice.push_back(row.word);
            return true;
        }
        work.SetRecording(row.word, voice.get());
    } catch (const StudioError& error) {
        const std::string what = "nagranie „" + recording->filename().string() + "”: " + error.what();
        if (!options.skipBad) {
            throw ImportError(row.line, Quoted(row.word) + ": " + what +
                                            "; popraw nagranie albo zostaw je syntezatorowi (--skip-bad)");
        }
        report.badRecordings.push_back(Named(row, what));
        report.withoutVoice.push_back(row.word);
    }
    return true;
}

// The items of the rows taken, the levels numbered anew where rows were left out.
std::vector<StudioItem> ItemsOf(const WordListRead& read, const std::vector<bool>& rowTaken,
                                ImportReport& report) {
    std::vector<StudioItem> items;
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        for (const std::size_t item : rowTaken[i] ? read.rows[i].items : std::vector<std::size_t>{}) {
            items.push_back(read.items[item]);
        }
    }
    if (NumberLevelsAnew(items)) {
        report.notes.push_back("poziomy zestawu podstawowego ponumerowano od nowa, bez poziomów pominiętych "
                               "wierszy");
    }
    return items;
}

} // namespace

std::string RefusalText(const ImportOptions& options, const ImportError& error, const ImportReport& report) {
    std::string text = options.list.filename().string() + ", " + error.what();
    if (report.encoding == "Windows-1250") {
        text += " (plik odczytano jako Windows-1250, bo nie jest poprawnym UTF-8)";
    }
    return text;
}

WordListRead ReadWordList(const std::string& bytes, const PictureLookup& pictures, bool skipMissing,
                          ImportReport& report) {
    ListReader reader(pictures, skipMissing, report);
    reader.Read(bytes);
    try {
        std::vector<StudioItem> items = reader.read.items;
        NumberLevelsAnew(items); // as they will be after rows left out
        const WorkContent check(items);
    } catch (const StudioError& error) {
        throw ImportError(error.item >= 0 ? reader.lineOfItem[static_cast<std::size_t>(error.item)] : 1,
                          std::string(error.what()) + "; popraw ten wiersz w arkuszu");
    }
    return std::move(reader.read);
}

StudioWork ImportWordList(const ImportOptions& options, const Progress& progress, ImportReport& report,
                          const RowDone& rowDone) {
    const MediaFolder folder(options.pictures, PictureExtensions());
    const WordListRead read = ReadWordList(
        ReadText(options.list), [&folder](const std::string& word) { return folder.Find(word); },
        options.skipMissing, report);
    std::optional<MediaFolder> recordings;
    if (options.recordings) {
        recordings.emplace(*options.recordings, RecordingExtensions());
    }
    StudioWork work;
    work.items = read.items;
    std::vector<bool> rowTaken(read.rows.size(), false);
    const auto cancelled = [&progress] { return progress.cancelled && progress.cancelled(); };
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        if (cancelled()) {
            throw SaveCancelled{};
        }
        rowTaken[i] = AddMedia(options, recordings, read.rows[i], work, report);
        if (rowTaken[i] && rowDone) {
            rowDone(work, read.rows[i].items);
        }
        if (progress.step) {
            progress.step(i + 1, read.rows.size());
        }
    }
    // A cancel that came while the last picture was prepared counts too.
    if (cancelled()) {
        throw SaveCancelled{};
    }
    work.items = ItemsOf(read, rowTaken, report);
    return work;
}

} // namespace studio
