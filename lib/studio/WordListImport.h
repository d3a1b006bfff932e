#pragma once

#include "studio/StudioWork.h"
#include "studio/WorkSaver.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace studio {

// A clinic's word list: a UTF-8 CSV with the header
// `word,category,level,definition`. A row without a category is a word of
// the basic set at its level (levels in order, from 1, without a gap); a row
// with one of the eight category words is a word of that category (no
// level), and its definition, if any, a definition item too. A word's
// picture is <pictures>/<word>.<one of PictureExtensions()>, its recording
// <recordings>/<word>.<one of RecordingExtensions()>.
struct ImportOptions {
    std::filesystem::path list;
    std::filesystem::path pictures;
    std::optional<std::filesystem::path> recordings;
    bool skipMissing = false; // a row without its picture is left out instead of refused
};

struct ImportReport {
    std::size_t rows = 0;
    std::vector<std::string> skipped;      // rows left out for want of a picture: "line 5: kot"
    std::vector<std::string> withoutVoice; // words with no recording of their own, to be spoken
    std::vector<std::string> warnings; // pictures taken that the therapist should look at: "wiersz 5: ..."
};

// A row that cannot be taken, naming its line (1-based, the header is 1).
class ImportError : public std::runtime_error {
public:
    ImportError(int lineNumber, const std::string& message)
        : std::runtime_error("line " + std::to_string(lineNumber) + ": " + message), line(lineNumber) {}
    int line = 0;
};

// Called once a row's picture and recording are in the work, with the
// indices of the row's items in it: a save that goes along with the import
// (StreamedSave::AddItems) takes them out of the work there.
using RowDone = std::function<void(StudioWork& work, const std::vector<std::size_t>& items)>;

// The work of the list, every row checked before any picture is read.
// Throws ImportError for a row it cannot take (nothing is kept then),
// StudioError for a file or folder that cannot be read, SaveCancelled when
// cancelled; `progress` steps once a row, after `rowDone`.
StudioWork ImportWordList(const ImportOptions& options, const Progress& progress, ImportReport& report,
                          const RowDone& rowDone = {});

} // namespace studio
