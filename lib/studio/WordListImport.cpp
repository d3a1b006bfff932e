#include "studio/WordListImport.h"

#include "studio/CsvRows.h"
#include "studio/PicturePrep.h"
#include "studio/RecordingPrep.h"
#include "studio/StudioError.h"
#include "studio/TextRules.h"
#include "studio/WorkContent.h"

#include "taskmodel/TaskTypes.h"

#include <QFile>
#include <QString>

#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace studio {
namespace {

const std::vector<std::string> kHeader = {"word", "category", "level", "definition"};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw StudioError("nie można odczytać pliku " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trimmed(const std::string& text) {
    return QString::fromUtf8(text).trimmed().toStdString();
}

std::string CategoryList() {
    std::string list;
    for (const CategoryInfo& category : kCategories) {
        list += (list.empty() ? "" : ", ") + std::string(category.keyword);
    }
    return list;
}

// The files of a folder by their name without extension, for the given
// extensions (lower case, with the dot): the exact name first, else the name
// in lower case.
class MediaFolder {
public:
    MediaFolder(const fs::path& folder, const std::vector<std::string>& extensions) {
        const std::set<std::string> formats(extensions.begin(), extensions.end());
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            const std::string extension =
                QString::fromStdString(entry.path().extension().string()).toLower().toStdString();
            if (entry.is_regular_file() && formats.contains(extension)) {
                const std::string stem = entry.path().stem().string();
                exact_.emplace(stem, entry.path());
                lower_.emplace(QString::fromStdString(stem).toLower().toStdString(), entry.path());
            }
        }
        if (ec) {
            throw StudioError("nie można odczytać folderu " + folder.string());
        }
    }

    std::optional<fs::path> Find(const std::string& word) const {
        if (const auto at = exact_.find(word); at != exact_.end()) {
            return at->second;
        }
        if (const auto at = lower_.find(QString::fromStdString(word).toLower().toStdString());
            at != lower_.end()) {
            return at->second;
        }
        return std::nullopt;
    }

private:
    std::map<std::string, fs::path> exact_;
    std::map<std::string, fs::path> lower_;
};

struct Row {
    int line = 0;
    std::string word;
    fs::path picture;
};

class ListReader {
public:
    ListReader(const ImportOptions& options, ImportReport& report)
        : options_(options), report_(report), pictures_(options.pictures, PictureExtensions()) {}

    void Read() {
        const std::vector<CsvRow> csv = ReadCsv(ReadText(options_.list));
        if (csv.empty() || csv.front().fields != kHeader) {
            throw ImportError(csv.empty() ? 1 : csv.front().line,
                              "the header must be word,category,level,definition");
        }
        for (std::size_t i = 1; i < csv.size(); ++i) {
            Take(csv[i]);
        }
        report_.rows = csv.size() - 1;
    }

    std::vector<StudioItem> items;
    std::vector<int> lineOfItem;
    std::vector<Row> rows;

private:
    void Take(const CsvRow& csv) {
        if (csv.fields.size() != kHeader.size()) {
            throw ImportError(csv.line, "expected 4 fields (word,category,level,definition), found " +
                                            std::to_string(csv.fields.size()));
        }
        const std::string word = Trimmed(csv.fields[0]);
        if (auto problem = WordProblem(word)) {
            throw ImportError(csv.line, "„" + word + "”: " + *problem);
        }
        StudioItem item;
        item.word = word;
        const std::string category = Trimmed(csv.fields[1]);
        const std::vector<StudioItem> taken =
            category.empty() ? Basic(csv, item) : InCategory(csv, item, category);
        const std::optional<fs::path> picture = pictures_.Find(word);
        if (!picture) {
            if (!options_.skipMissing) {
                throw ImportError(csv.line, "no picture " + (options_.pictures / (word + ".*")).string() +
                                                " (--skip-missing leaves such rows out)");
            }
            report_.skipped.push_back("line " + std::to_string(csv.line) + ": " + word);
            return;
        }
        if (category.empty()) {
            basicLevel_ = taken.front().level;
        }
        for (const StudioItem& one : taken) {
            items.push_back(one);
            lineOfItem.push_back(csv.line);
        }
        rows.push_back({csv.line, word, *picture});
    }

    std::vector<StudioItem> Basic(const CsvRow& csv, StudioItem item) const {
        if (!Trimmed(csv.fields[3]).empty()) {
            throw ImportError(csv.line, "a definition is allowed only on a row with a category");
        }
        item.kind = ItemKind::BasicWord;
        item.level = Level(csv);
        if (item.level < kLowestLevel || item.level > kHighestLevel) {
            throw ImportError(csv.line, "level " + std::to_string(item.level) + " is outside 1..58");
        }
        if (item.level != basicLevel_ && item.level != basicLevel_ + 1) {
            throw ImportError(csv.line,
                              "level " + std::to_string(item.level) +
                                  " is out of order: the basic set's levels run 1, 2, 3 ... without a "
                                  "gap, and the row before was at level " +
                                  std::to_string(basicLevel_));
        }
        return {item};
    }

    static int Level(const CsvRow& csv) {
        const std::string text = Trimmed(csv.fields[2]);
        std::size_t used = 0;
        int level = 0;
        try {
            level = std::stoi(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (text.empty() || used != text.size()) {
            throw ImportError(
                csv.line, "a row without a category needs a level, a whole number 1..58, not „" + text + "”");
        }
        return level;
    }

    static std::vector<StudioItem> InCategory(const CsvRow& csv, StudioItem item,
                                              const std::string& category) {
        item.category = CategoryIndex(QString::fromStdString(category).toUpper().toStdString());
        if (item.category < 0) {
            throw ImportError(csv.line,
                              "unknown category „" + category + "” (one of " + CategoryList() + ")");
        }
        if (!Trimmed(csv.fields[2]).empty()) {
            throw ImportError(csv.line,
                              "a row with a category takes no level (the category's words make one level)");
        }
        item.kind = ItemKind::CategoryWord;
        std::vector<StudioItem> taken = {item};
        if (const std::string definition = Trimmed(csv.fields[3]); !definition.empty()) {
            item.kind = ItemKind::Definition;
            item.text = definition;
            taken.push_back(item);
        }
        return taken;
    }

    const ImportOptions& options_;
    ImportReport& report_;
    MediaFolder pictures_;
    int basicLevel_ = 0;
};

QByteArray FileBytes(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        throw StudioError("nie można odczytać pliku " + path.string());
    }
    return file.readAll();
}

void AddMedia(const std::optional<MediaFolder>& recordings, const Row& row, StudioWork& work,
              ImportReport& report) {
    try {
        // The recording is made ready meanwhile the photo is decoded.
        const std::optional<fs::path> recording = recordings ? recordings->Find(row.word) : std::nullopt;
        std::future<std::string> voice = std::async(std::launch::async, [&recording] {
            return recording ? PrepareRecording(FileBytes(*recording).toStdString()) : std::string();
        });
        PreparedPicture picture = PictureFromFile(row.picture);
        work.SetPicture(row.word, std::move(picture.jpeg));
        if (!picture.warning.empty()) {
            report.warnings.push_back("wiersz " + std::to_string(row.line) + ": " + picture.warning);
        }
        if (recording) {
            work.SetRecording(row.word, voice.get());
        } else {
            report.withoutVoice.push_back(row.word);
        }
    } catch (const StudioError& error) {
        throw ImportError(row.line, "„" + row.word + "”: " + error.what());
    }
}

std::vector<std::size_t> ItemsOfLine(const std::vector<int>& lineOfItem, int line) {
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < lineOfItem.size(); ++i) {
        if (lineOfItem[i] == line) {
            items.push_back(i);
        }
    }
    return items;
}

} // namespace

StudioWork ImportWordList(const ImportOptions& options, const Progress& progress, ImportReport& report,
                          const RowDone& rowDone) {
    ListReader reader(options, report);
    reader.Read();
    try {
        const WorkContent check(reader.items);
    } catch (const StudioError& error) {
        throw ImportError(error.item >= 0 ? reader.lineOfItem[static_cast<std::size_t>(error.item)] : 1,
                          error.what());
    }
    std::optional<MediaFolder> recordings;
    if (options.recordings) {
        recordings.emplace(*options.recordings, RecordingExtensions());
    }
    StudioWork work;
    work.items = reader.items;
    for (std::size_t i = 0; i < reader.rows.size(); ++i) {
        if (progress.cancelled && progress.cancelled()) {
            throw SaveCancelled{};
        }
        AddMedia(recordings, reader.rows[i], work, report);
        if (rowDone) {
            rowDone(work, ItemsOfLine(reader.lineOfItem, reader.rows[i].line));
        }
        if (progress.step) {
            progress.step(i + 1, reader.rows.size());
        }
    }
    return work;
}

} // namespace studio
