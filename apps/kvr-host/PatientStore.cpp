#include "PatientStore.h"

#include "ExportFile.h"
#include "PolishQuotes.h"
#include "StoreRecovery.h"
#include "StoreSchema.h"
#include "Utf8.h"

#include "programs/ResultsJson.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <cmath>
#include <sstream>

namespace fs = std::filesystem;

namespace {

QString NewConnectionName() {
    static std::atomic<int> counter{0};
    return QString("kvr-host-%1").arg(++counter);
}

QString Path(const fs::path& file) {
    return QString::fromStdString(file.string());
}

// The file moved aside: its name with ".damaged-" and the moment.
fs::path SetAside(const fs::path& file) {
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    fs::path aside = file;
    aside += ".damaged-" + stamp.toStdString();
    std::error_code error;
    fs::rename(file, aside, error);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        fs::path sideAside = aside;
        sideAside += suffix;
        fs::rename(side, sideAside, error);
    }
    return aside;
}

// Whole seconds of a duration in days, so the file reads the same in every locale.
long long Seconds(double days) {
    return std::llround(days * 86400.0);
}

// SQLite's primary result code (Qt gives the extended one).
int ResultCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

// SQLite's "database disk image is malformed" and "file is not a database".
bool IsDamage(const QSqlError& error) {
    const int code = ResultCode(error);
    return code == 11 || code == 26;
}

// Another program holds the file: it is neither damaged nor read-only.
bool IsLocked(const QSqlError& error) {
    const int code = ResultCode(error);
    return code == 5 || code == 6;
}

const char* PolishReason(int code) {
    switch (code) {
    case 3:
    case 23:
        return "brak uprawnień";
    case 5:
    case 6:
        return "baza danych jest zajęta przez inny program";
    case 8:
        return "baza danych jest tylko do odczytu";
    case 10:
        return "błąd odczytu lub zapisu pliku";
    case 11:
    case 26:
        return "plik bazy danych jest uszkodzony";
    case 13:
        return "brak miejsca na dysku";
    case 14:
        return "nie można otworzyć pliku bazy danych (nie ma folderu, brak uprawnień albo w miejscu pliku "
               "jest folder)";
    default:
        return "baza danych odmówiła";
    }
}

// The reason in Polish, with the database's own text in parentheses.
std::string Reason(const QSqlError& error) {
    QString own = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    if (own.isEmpty()) {
        own = "kod " + (error.nativeErrorCode().isEmpty() ? QString("nieznany") : error.nativeErrorCode());
    }
    return std::string(PolishReason(ResultCode(error))) + " (" + Utf8(own) + ")";
}

// An SQLite URI for the file, to be read only; `immutable` also when even the
// write-ahead log's shared memory cannot be made beside it.
QString ReadOnlyUri(const fs::path& file, bool immutable) {
    return QUrl::fromLocalFile(Path(file)).toString(QUrl::FullyEncoded) +
           (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

} // namespace

PatientStore::PatientStore(QString connection) : connection_(std::move(connection)) {}

PatientStore::~PatientStore() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
    if (!snapshot_.empty()) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path file = snapshot_;
            file += suffix;
            std::error_code error;
            fs::remove(file, error);
        }
    }
}

std::unique_ptr<PatientStore> PatientStore::Open(const fs::path& file, std::string& notice) {
    State state = State::Unusable;
    std::unique_ptr<PatientStore> store = Connect(Path(file), "", state);
    switch (state) {
    case State::Usable:
        notice.clear();
        return store;
    case State::Damaged: {
        const std::string reason = store->lastError_;
        store.reset(); // closed before the file is moved
        return Replace(file, reason, notice);
    }
    case State::Newer:
        notice = "Baza danych " + Quoted(file.string()) + " pochodzi z nowszej wersji programu (" +
                 store->lastError_ + "); ten program jej nie zmienia. Zainstaluj nowszą wersję programu.";
        return nullptr;
    case State::ReadOnly:
        return OpenReadOnly(file, notice);
    case State::Unusable:
        break;
    }
    notice = "Nie można użyć bazy danych " + Quoted(file.string()) + ": " + store->lastError_ +
             ". Zamknij inne programy, które jej używają, albo popraw uprawnienia do jej folderu i uruchom "
             "program ponownie.";
    return nullptr;
}

std::unique_ptr<PatientStore> PatientStore::Connect(const QString& name, const QString& options,
                                                    State& state) {
    const QString connection = NewConnectionName();
    std::unique_ptr<PatientStore> store(new PatientStore(connection));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(name);
        db.setConnectOptions("QSQLITE_OPEN_URI" + (options.isEmpty() ? "" : ";" + options));
        if (!db.open()) {
            store->Fail(db.lastError());
            state = State::Unusable;
            return store;
        }
    }
    state = store->Prepare();
    return store;
}

PatientStore::State PatientStore::CheckIntegrity() {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec("PRAGMA integrity_check") || !query.next()) {
        Fail(query.lastError());
        return IsDamage(query.lastError())   ? State::Damaged
               : IsLocked(query.lastError()) ? State::Unusable
                                             : State::ReadOnly;
    }
    if (query.value(0).toString() != "ok") {
        lastError_ = std::string(PolishReason(11)) + " (" + Utf8(query.value(0).toString()) + ")";
        return State::Damaged;
    }
    return State::Usable;
}

// A file that can be read but not written is taken as read-only: refused
// writes, and a failure to read it because its write-ahead log cannot be
// made beside it.
PatientStore::State PatientStore::Prepare() {
    if (const State integrity = CheckIntegrity(); integrity != State::Usable) {
        return integrity;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlError error;
    const std::optional<int> version = StoreSchema::VersionOf(db, error);
    if (!version) {
        Fail(error);
        return State::Unusable;
    }
    if (*version > StoreSchema::kVersion) {
        lastError_ = "jej schemat ma wersję " + std::to_string(*version) + ", ten program zna wersje do " +
                     std::to_string(StoreSchema::kVersion);
        return State::Newer;
    }
    // A write that changes nothing, undone: only a real write finds out.
    QSqlQuery query(db);
    const QString rewriteVersion = QString("PRAGMA user_version = %1").arg(*version);
    if (!query.exec("PRAGMA journal_mode=WAL") || !query.exec("PRAGMA foreign_keys=ON") ||
        !query.exec("BEGIN IMMEDIATE") || !query.exec(rewriteVersion)) {
        const QSqlError refused = query.lastError();
        query.exec("ROLLBACK");
        Fail(refused);
        return IsLocked(refused) ? State::Unusable : State::ReadOnly;
    }
    query.exec("ROLLBACK");
    if (!StoreSchema::Upgrade(db, *version, error)) {
        Fail(error);
        return IsLocked(error) ? State::Unusable : State::ReadOnly;
    }
    return State::Usable;
}

// The read-only file is copied whole (with what its write-ahead log holds)
// into a temporary file, which is brought to the current schema and then
// only read: the file itself is never written.
std::unique_ptr<PatientStore> PatientStore::OpenReadOnly(const fs::path& file, std::string& notice) {
    const fs::path snapshot =
        fs::path(QDir::tempPath().toStdString()) /
        ("kvr-host-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".sqlite");
    std::string reason;
    if (!CopyReadOnly(file, snapshot, reason)) {
        notice = "Nie można użyć bazy danych " + Quoted(file.string()) + ": " + reason + ".";
        return nullptr;
    }
    State state = State::Unusable;
    Connect(Path(snapshot), "", state).reset(); // the schema brought up to date
    std::unique_ptr<PatientStore> store = Connect(Path(snapshot), "QSQLITE_OPEN_READONLY", state);
    store->snapshot_ = snapshot;
    if (state != State::ReadOnly) {
        notice = "Nie można użyć bazy danych " + Quoted(file.string()) + ": " + store->lastError_ + ".";
        return nullptr;
    }
    store->readOnly_ = true;
    notice =
        "Baza danych " + Quoted(file.string()) +
        " jest tylko do odczytu: pacjenci, ich ustawienia i historia są widoczne, ale nic nie zostanie w "
        "niej zapisane.";
    return store;
}

bool PatientStore::CopyReadOnly(const fs::path& file, const fs::path& snapshot, std::string& reason) {
    for (const bool immutable : {false, true}) {
        State state = State::Unusable;
        std::unique_ptr<PatientStore> source =
            Connect(ReadOnlyUri(file, immutable), "QSQLITE_OPEN_READONLY", state);
        reason = source->lastError_;
        // An immutable file takes no locks, so it passes for writable.
        if (state != State::ReadOnly && state != State::Usable) {
            continue;
        }
        QSqlQuery copy(QSqlDatabase::database(source->connection_, false));
        copy.prepare("VACUUM INTO ?");
        copy.addBindValue(Path(snapshot));
        if (copy.exec()) {
            return true;
        }
        reason = Reason(copy.lastError());
    }
    return false;
}

// The damaged file goes aside, and what is still readable in it goes into a
// new database in its place.
std::unique_ptr<PatientStore> PatientStore::Replace(const fs::path& file, const std::string& reason,
                                                    std::string& notice) {
    const fs::path aside = SetAside(file);
    State state = State::Unusable;
    std::unique_ptr<PatientStore> store = Connect(Path(file), "", state);
    if (state != State::Usable) {
        notice = "Baza danych " + Quoted(file.string()) + " była uszkodzona (" + reason +
                 ") i odłożono ją jako " + Quoted(aside.string()) +
                 ", ale nowej nie można założyć: " + store->lastError_ + ".";
        return nullptr;
    }
    QSqlDatabase db = QSqlDatabase::database(store->connection_, false);
    const RecoveredCounts counts = StoreRecovery::Carry(db, aside);
    notice = "Baza danych " + Quoted(file.string()) + " była uszkodzona (" + reason +
             "). Odzyskano z niej pacjentów: " + std::to_string(counts.patients) +
             ", ustawienia pacjentów: " + std::to_string(counts.patientsWithSettings) +
             ", treningów: " + std::to_string(counts.trainings) +
             ", odpowiedzi: " + std::to_string(counts.answers) +
             "; przeniesiono je do nowej bazy, a uszkodzony plik odłożono jako " + Quoted(aside.string()) +
             ".";
    return store;
}

bool PatientStore::Fail(const QSqlError& error) {
    lastError_ = Reason(error);
    return false;
}

std::optional<long long> PatientStore::Patient(const std::string& name) {
    if (const std::optional<long long> known = FindPatient(name)) {
        return known;
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT OR IGNORE INTO patients (name) VALUES (?)");
    query.addBindValue(Utf8(name));
    if (!query.exec()) {
        Fail(query.lastError());
        return std::nullopt;
    }
    return FindPatient(name);
}

std::optional<long long> PatientStore::FindPatient(const std::string& name) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT id FROM patients WHERE name = ?");
    query.addBindValue(Utf8(name));
    if (!query.exec()) {
        Fail(query.lastError());
        return std::nullopt;
    }
    return query.next() ? std::optional<long long>(query.value(0).toLongLong()) : std::nullopt;
}

std::vector<std::string> PatientStore::PatientNames(PatientListing listing) {
    std::vector<std::string> names;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (query.exec(listing == PatientListing::Active
                       ? "SELECT name FROM patients WHERE archived = 0 ORDER BY name"
                       : "SELECT name FROM patients ORDER BY name")) {
        while (query.next()) {
            names.push_back(Utf8(query.value(0).toString()));
        }
    }
    return names;
}

bool PatientStore::SetPatientValue(long long patient, const char* column, const QVariant& value) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QString("UPDATE patients SET %1 = ? WHERE id = ?").arg(column));
    query.addBindValue(value);
    query.addBindValue(patient);
    return query.exec() || Fail(query.lastError());
}

bool PatientStore::Rename(long long patient, const std::string& newName) {
    if (QString(Utf8(newName)).trimmed().isEmpty()) {
        lastError_ = "nazwisko pacjenta nie może być puste";
        return false;
    }
    const std::optional<long long> holder = FindPatient(newName);
    if (holder && *holder != patient) {
        lastError_ = "jest już pacjent o nazwisku " + Quoted(newName);
        return false;
    }
    return SetPatientValue(patient, "name", Utf8(newName));
}

bool PatientStore::SetArchived(long long patient, bool archived) {
    return SetPatientValue(patient, "archived", archived ? 1 : 0);
}

bool PatientStore::IsArchived(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT archived FROM patients WHERE id = ?");
    query.addBindValue(patient);
    return query.exec() && query.next() && query.value(0).toInt() != 0;
}

std::string PatientStore::Note(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT note FROM patients WHERE id = ?");
    query.addBindValue(patient);
    return query.exec() && query.next() ? Utf8(query.value(0).toString()) : std::string();
}

bool PatientStore::SetNote(long long patient, const std::string& note) {
    return SetPatientValue(patient, "note", Utf8(note));
}

SettingPairs PatientStore::Settings(long long patient) {
    SettingPairs settings;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT name, value FROM settings WHERE patient = ? ORDER BY name");
    query.addBindValue(patient);
    if (query.exec()) {
        while (query.next()) {
            settings.emplace_back(Utf8(query.value(0).toString()), Utf8(query.value(1).toString()));
        }
    }
    return settings;
}

std::optional<long long> PatientStore::SettingsVersion(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT settingsVersion FROM patients WHERE id = ?");
    query.addBindValue(patient);
    if (!query.exec() || !query.next()) {
        Fail(query.lastError());
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

// The write lock is taken at the start, waiting for another program's
// writes to end: a transaction that read first could not take it later.
template <typename Writes> bool PatientStore::InTransaction(Writes writes) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec("BEGIN IMMEDIATE")) {
        return Fail(query.lastError());
    }
    if (!writes()) {
        query.exec("ROLLBACK");
        return false;
    }
    if (!query.exec("COMMIT")) {
        const QSqlError refused = query.lastError();
        query.exec("ROLLBACK");
        return Fail(refused);
    }
    return true;
}

std::optional<long long> PatientStore::SaveSettings(long long patient, const SettingPairs& settings) {
    long long version = 0;
    if (!InTransaction(
            [&] { return InsertSettings(patient, settings) && BumpSettingsVersion(patient, version); })) {
        return std::nullopt;
    }
    return version;
}

std::optional<StoredTraining> PatientStore::AddTraining(long long patient, const FinishedTraining& training,
                                                        OnNewerSettings onNewer) {
    StoredTraining stored;
    const bool written = InTransaction([&] {
        if (!InsertTraining(patient, training, stored.added)) {
            return false;
        }
        const std::optional<long long> version = SettingsVersion(patient);
        if (!version) {
            return false;
        }
        stored.settingsVersion = *version;
        stored.savedNewer = training.basedOnVersion && *training.basedOnVersion != *version;
        const SettingPairs& taken = stored.savedNewer ? training.level : training.settings;
        if (!stored.added || taken.empty() || (stored.savedNewer && onNewer == OnNewerSettings::KeepThem)) {
            return true;
        }
        return InsertSettings(patient, taken) && BumpSettingsVersion(patient, stored.settingsVersion);
    });
    return written ? std::optional<StoredTraining>(stored) : std::nullopt;
}

bool PatientStore::BumpSettingsVersion(long long patient, long long& version) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        "UPDATE patients SET settingsVersion = settingsVersion + 1 WHERE id = ? RETURNING settingsVersion");
    query.addBindValue(patient);
    if (!query.exec() || !query.next()) {
        return Fail(query.lastError());
    }
    version = query.value(0).toLongLong();
    return true;
}

bool PatientStore::InsertSettings(long long patient, const SettingPairs& settings) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT OR REPLACE INTO settings (patient, name, value) VALUES (?, ?, ?)");
    for (const auto& [name, value] : settings) {
        query.addBindValue(patient);
        query.addBindValue(Utf8(name));
        query.addBindValue(Utf8(value));
        if (!query.exec()) {
            return Fail(query.lastError());
        }
    }
    return true;
}

bool PatientStore::InsertTraining(long long patient, const FinishedTraining& training, bool& added) {
    const TRN_RESULTS& r = training.results;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        "INSERT OR IGNORE INTO trainings (patient, date, timeStamp, workTime, pauseTime, exerParam1, "
        "exerParam2, levelStart, levelStop, correct, incorrect, total, timeExpired, pauseCount, "
        "replays, corrections, score, minResponse, maxResponse, meanResponse, scriptText, "
        "propsText, scoreMax, endedBeforeTime, uid) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariant values[] = {
        patient,
        Utf8(training.startedAt.empty() ? IsoText(r.timeStamp) : training.startedAt),
        r.timeStamp.Val,
        r.workTime,
        r.pauseTime,
        r.exerParam1,
        r.exerParam2,
        r.levelStart,
        r.levelStop,
        r.correct,
        r.incorrect,
        r.total,
        r.timeExpired,
        r.pauseCount,
        r.replays,
        r.corrections,
        static_cast<double>(r.score),
        static_cast<double>(r.minResponse),
        static_cast<double>(r.maxResponse),
        static_cast<double>(r.meanResponse),
        Utf8(r.scriptText.ToUtf8()),
        Utf8(r.propsText.ToUtf8()),
        r.scoreMax,
        static_cast<int>(r.endedBeforeTime),
        training.uid.empty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(Utf8(training.uid)),
    };
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        return Fail(query.lastError());
    }
    added = query.numRowsAffected() == 1;
    return !added || InsertAnswers(training, query.lastInsertId().toLongLong());
}

bool PatientStore::InsertAnswers(const FinishedTraining& training, long long trainingId) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlError error;
    return (AnswerTable::Insert(db, trainingId, training.answers, error) &&
            AnswerTable::InsertThumbnails(db, training.thumbnails, error)) ||
           Fail(error);
}

std::vector<TrainingRow> PatientStore::History(long long patient, const DateRange& range) {
    std::vector<TrainingRow> rows;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        "SELECT id, date, workTime, pauseTime, levelStart, levelStop, correct, incorrect, timeExpired, "
        "total, pauseCount, replays, score, minResponse, maxResponse, meanResponse, "
        "endedBeforeTime, propsText FROM trainings WHERE patient = ? AND date >= ? AND date <= ? "
        "ORDER BY date, id");
    query.addBindValue(patient);
    query.addBindValue(Utf8(range.Lower()));
    query.addBindValue(Utf8(range.Upper()));
    if (!query.exec()) {
        Fail(query.lastError());
        return rows;
    }
    while (query.next()) {
        TrainingRow row;
        row.id = query.value(0).toLongLong();
        row.date = Utf8(query.value(1).toString());
        row.workTime = query.value(2).toDouble();
        row.pauseTime = query.value(3).toDouble();
        row.levelStart = query.value(4).toInt();
        row.levelStop = query.value(5).toInt();
        row.correct = query.value(6).toInt();
        row.incorrect = query.value(7).toInt();
        row.timeExpired = query.value(8).toInt();
        row.total = query.value(9).toInt();
        row.pauseCount = query.value(10).toInt();
        row.replays = query.value(11).toInt();
        row.score = query.value(12).toDouble();
        row.minResponse = query.value(13).toDouble();
        row.maxResponse = query.value(14).toDouble();
        row.meanResponse = query.value(15).toDouble();
        row.endedBeforeTime = query.value(16).toInt();
        row.settingsText = Utf8(query.value(17).toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StoredAnswer> PatientStore::Answers(long long patient, const DateRange& range) {
    QSqlError error;
    std::vector<StoredAnswer> answers =
        AnswerTable::Read(QSqlDatabase::database(connection_, false), patient, range, error);
    if (error.isValid()) {
        Fail(error);
    }
    return answers;
}

std::map<std::string, std::string> PatientStore::Thumbnails(const std::vector<std::string>& names) {
    return AnswerTable::Thumbnails(QSqlDatabase::database(connection_, false), names);
}

bool WriteHistoryCsv(const std::string& patient, const std::vector<TrainingRow>& rows, const fs::path& file,
                     std::string& error) {
    std::ostringstream out;
    out << "patient,date,workSeconds,pauseSeconds,levelStart,levelStop,correct,incorrect,timeExpired,total,"
           "pauseCount,replays,score,minResponse,maxResponse,meanResponse,endedBeforeTime,settings\r\n";
    for (const TrainingRow& r : rows) {
        out << CsvQuoted(patient) << ',' << CsvQuoted(r.date) << ',' << Seconds(r.workTime) << ','
            << Seconds(r.pauseTime) << ',' << r.levelStart << ',' << r.levelStop << ',' << r.correct << ','
            << r.incorrect << ',' << r.timeExpired << ',' << r.total << ',' << r.pauseCount << ','
            << r.replays << ',' << r.score << ',' << r.minResponse << ',' << r.maxResponse << ','
            << r.meanResponse << ',' << r.endedBeforeTime << ',' << CsvQuoted(r.settingsText) << "\r\n";
    }
    return WriteTextAtomically(file, out.str(), error);
}
