#include "UnsavedResults.h"

#include "AnswerJson.h"
#include "HostFiles.h"
#include "PolishQuotes.h"

#include "platform/core/FileSystem.h"
#include "programs/ResultsJson.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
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
        const int fd = open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    return kvr::WriteAll(fd, text) && fsync(fd) == 0;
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

// A line of the file, as written by Line.
struct PendingLine {
    std::string patient;
    std::optional<long long> patientId; // in its database
    std::string database;               // its database's id; empty when it was not known
    std::string databaseFile;           // its database's file; empty in lines of older programs
    FinishedTraining training;
};

std::optional<long long> Integer(const Json& line, const char* key) {
    return line.contains(key) && line[key].is_number_integer() ? std::optional(line[key].get<long long>())
                                                               : std::nullopt;
}

std::string Text(const Json& line, const char* key) {
    return line.contains(key) && line[key].is_string() ? line[key].get<std::string>() : std::string();
}

// The training of a line, with its patient; nothing for a line that is none.
std::optional<PendingLine> Parse(const Json& line, const std::string& text) {
    if (!line.is_object() || !line.contains("patient") || !line["patient"].is_string() ||
        line.value("event", "") != "results") {
        return std::nullopt;
    }
    PendingLine pending;
    pending.patient = line["patient"].get<std::string>();
    pending.patientId = Integer(line, "patientId");
    pending.database = Text(line, "database");
    pending.databaseFile = Text(line, "databaseFile");
    FinishedTraining& training = pending.training;
    training.results = ResultsFromJson(line);
    training.startedAt = line.value("startedAt", "");
    training.uid = Uid(line, text);
    training.probeSession =
        static_cast<int>(std::clamp(Integer(line, "probeSession").value_or(0), 0LL,
                                    static_cast<long long>(std::numeric_limits<int>::max())));
    training.withTrainedSet = line.contains("withTrainedSet") && line["withTrainedSet"].is_boolean() &&
                              line["withTrainedSet"].get<bool>();
    ReadAnswers(line, training);
    // A training that ran while the database was out of reach started from
    // no saved settings: what it ended with never goes over saved ones.
    if (const std::optional<long long> based = Integer(line, "basedOnVersion")) {
        training.basedOnVersion = based;
        training.settings = Pairs(line.value("settings", Json()));
        training.level = Pairs(line.value("level", Json()));
    }
    return pending;
}

// Why the results of a line cannot be stored (Polish), checked as the
// module's results are bounded: every number a finite number of its range,
// the counts adding up, the start a real date.
std::optional<std::string> ResultsProblem(const Json& line, const PendingLine& pending) {
    struct Bound {
        const char* key;
        double lowest;
        double highest;
    };
    constexpr double kMaxCount = 1e6;
    constexpr double kMaxDays = 1e6;
    const Bound bounds[] = {
        {"timeStamp", -kMaxDays, kMaxDays},
        {"workTime", 0, kMaxDays},
        {"pauseTime", 0, kMaxDays},
        {"levelStart", 0, 58},
        {"levelStop", 0, 58},
        {"correct", 0, kMaxCount},
        {"incorrect", 0, kMaxCount},
        {"total", 0, kMaxCount},
        {"timeExpired", 0, kMaxCount},
        {"pauseCount", 0, kMaxCount},
        {"replays", 0, kMaxCount},
        {"corrections", 0, kMaxCount},
        {"score", -100, 100},
        {"minResponse", 0, kMaxDays},
        {"maxResponse", 0, kMaxDays},
        {"meanResponse", 0, kMaxDays},
        {"scoreMax", -kMaxCount, kMaxCount},
    };
    for (const Bound& bound : bounds) {
        const Json value = line.value(bound.key, Json());
        const double number = value.is_number() ? value.get<double>() : std::nan("");
        if (!std::isfinite(number) || number < bound.lowest || number > bound.highest) {
            return std::string("pole ") + bound.key + " ma wartość " + JsonText(value) + ", poza zakresem " +
                   JsonText(JsonReal(bound.lowest)) + "–" + JsonText(JsonReal(bound.highest));
        }
    }
    const TRN_RESULTS& r = pending.training.results;
    if (r.correct + r.incorrect + r.timeExpired != r.total) {
        return "odpowiedzi dobre, złe i po czasie nie sumują się do ich liczby (total " +
               std::to_string(r.total) + ")";
    }
    const std::string& started = pending.training.startedAt;
    if (!started.empty() &&
        !QDateTime::fromString(QString::fromStdString(started), Qt::ISODateWithMs).isValid()) {
        return "początek treningu " + Quoted(started) + " nie jest datą";
    }
    for (const AnswerRow& answer : pending.training.answers) {
        if (answer.level < 0 || answer.level > 58) {
            return "odpowiedź na poziomie " + std::to_string(answer.level) + ", poza zakresem 0–58";
        }
    }
    return std::nullopt;
}

std::string Line(const std::string& patient, std::optional<long long> patientId, const std::string& database,
                 const std::filesystem::path& databaseFile, const FinishedTraining& training) {
    Json line = ResultsJson(training.results);
    line["patient"] = patient;
    line["patientId"] = patientId ? Json(*patientId) : Json();
    line["database"] = database;
    line["databaseFile"] = databaseFile.string();
    line["uid"] = training.uid;
    line["startedAt"] = training.startedAt;
    line["basedOnVersion"] = training.basedOnVersion ? Json(*training.basedOnVersion) : Json();
    line["settings"] = Pairs(training.settings);
    line["level"] = Pairs(training.level);
    line["probeSession"] = training.probeSession;
    line["withTrainedSet"] = training.withTrainedSet;
    line["answers"] = Answers(training);
    line["thumbnails"] = Thumbnails(training);
    return JsonText(line) + '\n';
}

// The lines left, in place of the file's: written beside it (exclusively,
// never through a link placed there) and renamed over it, so a cut-short
// rewrite leaves the old file whole.
void Replace(const fs::path& file, const std::string& left) {
    if (left.empty()) {
        unlink(file.c_str());
        return;
    }
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    const int fd = kvr::CreateExclusive(temporary);
    if (fd < 0) {
        return;
    }
    if (!kvr::WriteAll(fd, left)) {
        close(fd);
        unlink(temporary.c_str());
        return;
    }
    kvr::CommitReplacement(fd, temporary, file);
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !a.empty() && fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// Whether a line belongs to the store's database: by the id it carries, else
// by its database's file. A line of an older program carries neither: it
// belongs to the database beside its file, and elsewhere only to one that
// already has its patient.
bool Belongs(PatientStore& store, const PendingLine& line, const fs::path& file) {
    if (!line.database.empty()) {
        return store.Owns(line.database);
    }
    if (!line.databaseFile.empty()) {
        return SameFile(line.databaseFile, store.File());
    }
    return SameFile(file.parent_path(), store.File().parent_path()) || store.FindPatient(line.patient);
}

// The line's patient: by his id where he had one, else by his name.
std::optional<long long> PatientOf(PatientStore& store, const PendingLine& line) {
    if (line.patientId && store.HasPatient(*line.patientId)) {
        return line.patientId;
    }
    return store.Patient(line.patient);
}

} // namespace

std::string UnsavedResults::Imported::Text() const {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    if (added > 0) {
        add("Do historii dołączono treningi, których wyniki czekały w pliku unsaved-results.jsonl na zapis w "
            "bazie danych: " +
            std::to_string(added) + ".");
    }
    if (unreadable + refused > 0) {
        std::string why;
        for (const std::string& refusal : refusals) {
            why += (why.empty() ? " (" : "; ") + refusal;
        }
        add("W pliku unsaved-results.jsonl zostały wiersze, których nie udało się dołączyć do historii: " +
            std::to_string(unreadable + refused) + (why.empty() ? "" : why + ")") +
            ". Zostają w tym pliku; program spróbuje dołączyć je znowu przy następnym uruchomieniu.");
    }
    for (const auto& [database, count] : others) {
        add("W pliku unsaved-results.jsonl czekają wyniki treningów innej bazy danych" +
            (database.empty() ? std::string(" (nieznanej)") : " " + Quoted(database)) + ": " +
            std::to_string(count) +
            ". Zostają tam; do historii trafią, gdy program zostanie uruchomiony z tamtą bazą.");
    }
    return text;
}

UnsavedResults UnsavedResults::For(const fs::path& database) {
    std::vector<fs::path> files = {database.parent_path() / kFileName};
    if (const std::optional<fs::path> state = StateFolder()) {
        files.push_back(*state / kFileName);
    }
    return UnsavedResults(std::move(files), database);
}

UnsavedResults::Reservation UnsavedResults::Reserve() const {
    Reservation reservation;
    for (const fs::path& file : files_) {
        kvr::CreatePrivateDirs(file.parent_path());
        const int fd = OpenLocked(file, O_WRONLY | O_APPEND | O_CREAT);
        struct stat st = {};
        const int failed = fd < 0 || fstat(fd, &st) != 0                                         ? errno
                           : fallocate(fd, FALLOC_FL_KEEP_SIZE, st.st_size, kReservedBytes) == 0 ? 0
                                                                                                 : errno;
        if (fd >= 0) {
            close(fd);
        }
        if (fd >= 0 && (failed == 0 || failed == EOPNOTSUPP)) {
            reservation.file = file;
            return reservation;
        }
        reservation.noRoom = reservation.noRoom || failed == ENOSPC;
        reservation.reason += (reservation.reason.empty() ? "" : "; ") + Quoted(file.string()) + ": " +
                              (failed == ENOSPC ? std::string("brak miejsca na dysku")
                                                : std::generic_category().message(failed));
    }
    return reservation;
}

std::optional<fs::path> UnsavedResults::Keep(const std::string& patient, std::optional<long long> patientId,
                                             const FinishedTraining& training) const {
    const std::string line = Line(patient, patientId, identity_, database_, training);
    for (const fs::path& file : files_) {
        kvr::CreatePrivateDirs(file.parent_path());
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
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            if (line.empty()) {
                continue;
            }
            const Json json = Json::parse(line, nullptr, false);
            const std::optional<PendingLine> parsed = Parse(json, line);
            if (parsed && !Belongs(store, *parsed, file)) {
                ++imported.others[parsed->databaseFile];
                left += line + '\n';
                continue;
            }
            std::optional<std::string> problem =
                parsed ? ResultsProblem(json, *parsed)
                       : std::optional<std::string>("to nie są wyniki treningu");
            const std::optional<long long> patient = problem ? std::nullopt : PatientOf(store, *parsed);
            const std::optional<StoredTraining> stored =
                patient ? store.AddTraining(*patient, parsed->training, OnNewerSettings::KeepThem)
                        : std::nullopt;
            if (stored) {
                imported.added += stored->added ? 1 : 0;
                continue;
            }
            ++(parsed ? imported.refused : imported.unreadable);
            imported.refusals.push_back("wiersz " + std::to_string(number) + " pliku " +
                                        Quoted(file.string()) + ": " + problem.value_or(store.LastError()));
            left += line + '\n';
        }
        if (left != text) {
            Replace(file, left);
        }
        close(fd);
    }
    return imported;
}
