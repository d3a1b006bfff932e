#include "ImportCommand.h"

#include "ImportSummary.h"

#include "studio/BaseEntries.h"
#include "studio/StudioError.h"
#include "studio/WordListImport.h"
#include "studio/WorkSaver.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <ostream>

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
}

struct ImportCommandLine {
    studio::ImportOptions import;
    fs::path out;
    fs::path base;
};

std::optional<ImportCommandLine> Parse(const std::vector<std::string>& args, const fs::path& defaultBase,
                                       std::ostream& err) {
    ImportCommandLine line;
    line.base = defaultBase;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--skip-missing") {
            line.import.skipMissing = true;
        } else if (arg == "--skip-bad") {
            line.import.skipBad = true;
        } else if (hasValue && arg == "--import") {
            line.import.list = args[++i];
        } else if (hasValue && arg == "--pictures") {
            line.import.pictures = args[++i];
        } else if (hasValue && arg == "--recordings") {
            line.import.recordings = fs::path(args[++i]);
        } else if (hasValue && arg == "--out") {
            line.out = args[++i];
        } else if (hasValue && arg == "--base") {
            line.base = args[++i];
        } else {
            err << "kvr-studio: nieznana opcja albo brak jej wartości: " << arg
                << " (zob. kvr-studio --help)\n";
            return std::nullopt;
        }
    }
    if (line.import.list.empty() || line.import.pictures.empty() || line.out.empty()) {
        err << "kvr-studio: --import potrzebuje listy (--import LISTA.csv), folderu z obrazkami (--pictures "
               "FOLDER) i pliku wynikowego (--out PLIK.dat); zob. kvr-studio --help\n";
        return std::nullopt;
    }
    return line;
}

std::string Duration(std::chrono::seconds left) {
    const long long seconds = left.count();
    return seconds < 60 ? std::to_string(seconds) + " s"
                        : std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

// A line a second at most, and one at the end, with the time left as the
// rows so far took it.
studio::Progress Reporting(std::ostream& err) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto said = std::make_shared<Clock::time_point>(start);
    return {[&err, start, said](std::size_t done, std::size_t total) {
                const Clock::time_point now = Clock::now();
                if (done < total && now - *said < std::chrono::seconds(1)) {
                    return;
                }
                *said = now;
                const auto left = std::chrono::duration_cast<std::chrono::seconds>(
                    (now - start) * static_cast<double>(total - done) / static_cast<double>(done));
                err << "kvr-studio: wiersz " << done << " z " << total << ", zostało około " << Duration(left)
                    << "\n";
            },
            [] { return interrupted != 0; }};
}

int Import(const ImportCommandLine& line, studio::ImportReport& imported, std::ostream& out,
           std::ostream& err) {
    // Each row's picture and recording go into the container as they are
    // made. Nobody can be asked here: a container that would lack something
    // never replaces one that lacks nothing.
    studio::StreamedSave save(studio::BaseEntries(line.base), line.out);
    studio::StudioWork work =
        studio::ImportWordList(line.import, Reporting(err), imported,
                               [&save](studio::StudioWork& rows, const std::vector<std::size_t>& items) {
                                   save.AddItems(rows, items);
                               });
    const studio::SaveReport saved = save.Finish(work);
    out << ImportSummary(line.out, work, imported, saved).toStdString();
    return saved.missing.empty() ? 0 : 3;
}

} // namespace

int RunImport(const std::vector<std::string>& args, const fs::path& defaultBase, std::ostream& out,
              std::ostream& err) {
    const std::optional<ImportCommandLine> line = Parse(args, defaultBase, err);
    if (!line) {
        return 2;
    }
    interrupted = 0;
    std::signal(SIGINT, &OnInterrupt);
    studio::ImportReport imported;
    try {
        return Import(*line, imported, out, err);
    } catch (const studio::ImportError& error) {
        err << "kvr-studio: " << studio::RefusalText(line->import, error, imported) << "; nic nie zapisano\n";
    } catch (const studio::StudioError& error) {
        err << "kvr-studio: " << error.what() << "; nic nie zapisano\n";
    } catch (const studio::SaveCancelled&) {
        err << "kvr-studio: anulowano; nic nie zapisano\n";
        return 130;
    }
    return 1;
}
