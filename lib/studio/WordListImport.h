#pragma once

#include "programs/CsvRows.h"
#include "studio/StudioWork.h"
#include "studio/WorkSaver.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace studio {

// A clinic's word list as a spreadsheet saves it: fields cut by ";", "," or
// tab (the one the header uses), UTF-8 with or without a byte order mark,
// UTF-16 with one, or Windows-1250 (a file that is not valid UTF-8). The
// first line names the columns, in any order: "słowo" (or "word"), and any of
// "kategoria" ("category"), "poziom" ("level"), "definicja" ("definition");
// other columns are left out. A row without a category is a word of the
// basic set at its level (levels in order, from 1, without a gap); a row
// with one of the eight category words is a word of that category (no
// level), and its definition, if any, a definition item too. A word's
// picture is <pictures>/<word>.<one of PictureExtensions()>, its recording
// <recordings>/<word>.<one of RecordingExtensions()>.
struct ImportOptions {
    std::filesystem::path list;
    std::filesystem::path pictures;
    std::optional<std::filesystem::path> recordings;
    bool skipMissing = false; // a row without its picture is left out instead of refused
    // A row whose picture cannot be used is left out, a recording that cannot
    // be used left to the synthesiser, instead of refused.
    bool skipBad = false;
};

// What the import did, in Polish for the therapist.
struct ImportReport {
    std::size_t rows = 0;
    std::string encoding;                   // how the list was read: "UTF-8", "Windows-1250", ...
    std::string delimiter;                  // "średnik", "przecinek", "tabulator"
    std::vector<std::string> notes;         // columns left out, levels numbered anew
    std::vector<std::string> skipped;       // rows left out for want of a picture: "wiersz 5: kot"
    std::vector<std::string> badPictures;   // rows left out for a picture that cannot be used, and why
    std::vector<std::string> badRecordings; // recordings left to the synthesiser, and why
    std::vector<std::string> withoutVoice;  // words with no recording of their own, to be spoken
    std::vector<std::string> warnings; // pictures taken that the therapist should look at: "wiersz 5: ..."
};

// A row that cannot be taken, naming its line (1-based, the header is 1):
// "wiersz 14: …".
using ImportError = ::CsvError;

// The picture file of a word, nothing when there is none; throws StudioError
// when several files could be it.
using PictureLookup = std::function<std::optional<std::filesystem::path>(const std::string& word)>;

// One row taken, with the picture found for it.
struct ListRow {
    int line = 0;
    std::string word;
    std::filesystem::path picture;
    std::vector<std::size_t> items; // indices of its items
};

// The items of a list's bytes, every row checked (against the content text
// too) before any picture is read.
struct WordListRead {
    std::vector<StudioItem> items;
    std::vector<ListRow> rows;
};

// Throws ImportError for a row or a header it cannot take.
WordListRead ReadWordList(const std::string& bytes, const PictureLookup& pictures, bool skipMissing,
                          ImportReport& report);

// The refusal as the therapist reads it: the list's name, the line, what
// was found and what to do, and the encoding the list was read in when it
// was not UTF-8.
std::string RefusalText(const ImportOptions& options, const ImportError& error, const ImportReport& report);

// Called once a row's picture and recording are in the work, with the
// indices of the row's items in it: a save that goes along with the import
// (StreamedSave::AddItems) takes them out of the work there. A row left out
// for its picture (skipBad) is not handed on. Until the import returns, the
// work's items are those of every row taken from the list; then those of
// the rows left out go, and the levels are numbered anew.
using RowDone = std::function<void(StudioWork& work, const std::vector<std::size_t>& items)>;

// The work of the list, every row checked before any picture is read.
// Throws ImportError for a row it cannot take (nothing is kept then),
// StudioError for a file or folder that cannot be read, SaveCancelled when
// cancelled (also while the last picture is prepared); `progress` steps once
// a row, after `rowDone`.
StudioWork ImportWordList(const ImportOptions& options, const Progress& progress, ImportReport& report,
                          const RowDone& rowDone = {});

} // namespace studio
