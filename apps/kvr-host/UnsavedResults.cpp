#include "UnsavedResults.h"

#include "AnswerJson.h"
#include "programs/ResultsJson.h"

#include <QCryptographicHash>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "unsaved-results.jsonl";

// The file opened and locked, provided it is still the one its path names: an
// import may have replaced or removed it while this waited for the lock. -1
// when it cannot be opened.
int OpenLocked(const fs::path& file, int flags) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = open(file.c_str(), flags | O_CLOEXEC, 0644);
        if (fd < 0) {
            return -1;
        }
        struct stat opened = {};
        struct stat named = {};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 && stat(file.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            return fd;
        }
        close(fd);
    }
    return -1;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    for (ssize_t n = read(fd, buffer, sizeof buffer); n > 0; n = read(fd, buffer, sizeof buffer)) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

Json Pairs(const SettingPairs& settings) {
    Json pairs = Json::array();
    for (const auto& [name, value] : settings) {
        pairs.push_back({name, value});
    }
    return pairs;
}

SettingPairs Pairs(const Json& pairs) {
    SettingPairs settings;
    if (pairs.is_array()) {
        for (const Json& pair : pairs) {
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
                settings.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
            }
        }
    }
    return settings;
}

Json Answers(const FinishedTraining& training) {
    Json answers = Json::array();
    for (const AnswerRow& answer : training.answers) {
        answers.push_back(AnswerJson(answer));
    }
    return answers;
}

Json Thumbnails(const FinishedTraining& training) {
    Json thumbnails = Json::array();
    for (const PictureThumbnail& thumbnail : training.thumbnails) {
        thumbnails.push_back({{"name", thumbnail.name},
                              {"jpeg", QByteArray::fromStdString(thumbnail.jpeg).toBase64().toStdString()}});
    }
    return thumbnails;
}

// The answers and thumbnails of a line (lines written before answers were kept have none).
void ReadAnswers(const Json& line, FinishedTraining& training) {
    for (const Json& answer : line.value("answers", Json::array())) {
        training.answers.push_back(AnswerFromJson(answer));
    }
    for (const Json& thumbnail : line.value("thumbnails", Json::array())) {
        if (thumbnail.is_object() && thumbnail.value("name", Json()).is_string() &&
            thumbnail.value("jpeg", Json()).is_string()) {
            training.thumbnails.push_back(
                {thumbnail["name"].get<std::string>(),
                 QByteArray::fromBase64(QByteArray::fromStdString(thumbnail["jpeg"].get<std::string>()))
                     .toStdString()});
        }
    }
}

// A line without a uid (as the first program wrote them) is known by its text.
std::string Uid(const Json& line, const std::string& text) {
    if (line.contains("uid") && line["uid"].is_string()) {
        return line["uid"].get<std::string>();
    }
    return "line-" + QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha1)
                         .toHex()
                         .toStdString();
}

// The training of a line, with its patient; nothing for a line that is none.
std::optional<std::pair<std::string, FinishedTraining>> Parse(const std::string& text) {
    const Json line = Json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("patient") || !line["patient"].is_string() ||
        line.value("event", "") != "results") {
        return std::nullopt;
    }
    FinishedTraining training;
    training.results = ResultsFromJson(line);
    training.startedAt = line.value("startedAt", "");
    training.uid = Uid(line, text);
    ReadAnswers(line, training);
    // A training that ran while the database was out of reach started from
    // no saved settings: what it ended with never goes over saved ones.
    if (line.contains("basedOnVersion") && line["basedOnVersion"].is_number_integer()) {
        training.basedOnVersion = line["basedOnVersion"].get<long long>();
        training.settings = Pairs(line.value("settings", Json()));
        training.level = Pairs(line.value("level", Json()));
    }
    return std::make_pair(line["patient"].get<std::string>(), std::move(training));
}

std::string Line(const std::string& patient, const FinishedTraining& training) {
    Json line = ResultsJson(training.results);
    line["patient"] = patient;
    line["uid"] = training.uid;
    line["startedAt"] = training.startedAt;
    line["basedOnVersion"] = training.basedOnVersion ? Json(*training.basedOnVersion) : Json();
    line["settings"] = Pairs(training.settings);
    line["level"] = Pairs(training.level);
    line["answers"] = Answers(training);
    line["thumbnails"] = Thumbnails(training);
    return JsonText(line) + '\n';
}

// The lines left, in place of the file's: written beside it and renamed over
// it, so a cut-short rewrite leaves the old file whole.
void Replace(const fs::path& file, const std::string& left) {
    if (left.empty()) {
        unlink(file.c_str());
        return;
    }
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && WriteAll(fd, left);
    if (fd >= 0) {
        close(fd);
    }
    if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
        unlink(temporary.c_str());
    }
}

} // namespace

std::string UnsavedResults::Imported::Text() const {
    std::string text;
    if (added > 0) {
        text =
            "Do historii dołączono treningi, których wyniki czekały w pliku unsaved-results.jsonl na zapis w "
            "bazie danych: " +
            std::to_string(added) + ".";
    }
    if (unreadable + refused > 0) {
        text += (text.empty() ? "" : " ") + std::string("W pliku unsaved-results.jsonl zostały wiersze, ") +
                "których nie udało się dołączyć do historii: " + std::to_string(unreadable + refused) +
                ". Zostają w tym pliku; program spróbuje dołączyć je znowu przy następnym uruchomieniu.";
    }
    return text;
}

UnsavedResults UnsavedResults::For(const fs::path& database) {
    std::vector<fs::path> files = {database.parent_path() / kFileName};
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (state != nullptr && *state != '\0') {
        files.push_back(fs::path(state) / "Dravo" / "Kelvorium" / kFileName);
    } else if (home != nullptr && *home != '\0') {
        files.push_back(fs::path(home) / ".local" / "state" / "Dravo" / "Kelvorium" / kFileName);
    }
    return UnsavedResults(std::move(files));
}

std::optional<fs::path> UnsavedResults::Keep(const std::string& patient,
                                             const FinishedTraining& training) const {
    const std::string line = Line(patient, training);
    for (const fs::path& file : files_) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        const int fd = OpenLocked(file, O_WRONLY | O_APPEND | O_CREAT);
        if (fd < 0) {
            continue;
        }
        const bool written = WriteAll(fd, line);
        close(fd);
        if (written) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> UnsavedResults::Place() const {
    for (const fs::path& file : files_) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            return file;
        }
    }
    return std::nullopt;
}

UnsavedResults::Imported UnsavedResults::Import(PatientStore& store) const {
    Imported imported;
    for (const fs::path& file : files_) {
        int fd = OpenLocked(file, O_RDWR);
        if (fd < 0) {
            fd = OpenLocked(file, O_RDONLY); // imported all the same; the ids keep them single
        }
        if (fd < 0) {
            continue;
        }
        const std::string text = ReadAll(fd);
        std::istringstream lines(text);
        std::string left;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) {
                continue;
            }
            const auto parsed = Parse(line);
            const std::optional<long long> patient = parsed ? store.Patient(parsed->first) : std::nullopt;
            const std::optional<StoredTraining> stored =
                patient ? store.AddTraining(*patient, parsed->second, OnNewerSettings::KeepThem)
                        : std::nullopt;
            if (stored) {
                imported.added += stored->added ? 1 : 0;
                continue;
            }
            ++(parsed ? imported.refused : imported.unreadable);
            left += line + '\n';
        }
        if (left != text) {
            Replace(file, left);
        }
        close(fd);
    }
    return imported;
}
