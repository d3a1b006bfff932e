#include "PatientStore.h"

#include "DatabaseConnection.h"
#include "ExportFile.h"
#include "HostFiles.h"
#include "ItemSetTable.h"
#include "PatientName.h"
#include "PolishQuotes.h"
#include "StoreRecovery.h"
#include "StoreSchema.h"
#include "Utf8.h"

#include "platform/core/FileSystem.h"
#include "programs/ResultsJson.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

QString NewConnectionName() {
    static std::atomic<int> counter{0};
    return QString("kvr-host-%1").arg(++counter);
}

QString Path(const fs::path& file) {
    return QString::fromStdString(file.string());
}

// How long a damaged database's rows may take to carry: past it the carry
// stops with what it has, so that the program never hangs over a file.
constexpr std::chrono::seconds kSalvageTime{30};

constexpr const char* kSides[] = {"", "-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

void RemoveWithSides(const fs::path& file) {
    for (const char* side : kSides) {
        std::error_code error;
        fs::remove(WithSuffix(file, side), error);
    }
}

// The name a damaged file is set aside under: ".damaged-" and the moment.
fs::path AsideName(const fs::path& file) {
    const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    fs::path aside = WithSuffix(file, ".damaged-" + stamp);
    std::error_code error;
    for (int n = 2; fs::exists(aside, error); ++n) {
        aside = WithSuffix(file, ".damaged-" + stamp + "-" + std::to_string(n));
    }
    return aside;
}

bool MoveWithSides(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    const bool moved = !error;
    for (const char* side : {"-wal", "-shm"}) {
        fs::rename(WithSuffix(from, side), WithSuffix(to, side), error);
    }
    return moved;
}

// Beside a database in which damage was met: the next start checks it whole.
fs::path MarkerOf(const fs::path& file) {
    return WithSuffix(file, ".needs-check");
}

void MarkDamaged(const fs::path& file) {
    const int fd = open(MarkerOf(file).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
    }
}

// Where a salvage builds the new database, beside the damaged one.
fs::path SalvageFile(const fs::path& file) {
    return WithSuffix(file, ".salvage");
}

// A salvage a kill cut short: finished when the damaged file had already
// been set aside (the new database was complete by then), else begun anew.
void FinishSalvage(const fs::path& file) {
    const fs::path salvage = SalvageFile(file);
    std::error_code error;
    if (!fs::exists(salvage, error)) {
        return;
    }
    if (!fs::exists(file, error) && !error) {
        MoveWithSides(salvage, file);
    } else {
        RemoveWithSides(salvage);
    }
}

// The database and the files SQLite makes beside it (which take its mode)
// readable by their owner only: the file is made so when missing, and one
// of this user's that others may read loses their rights. No right is ever
// added.
void MakePrivate(const fs::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
    }
    for (const char* side : kSides) {
        const fs::path named = WithSuffix(file, side);
        struct stat st = {};
        if (lstat(named.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            (st.st_mode & 077) != 0) {
            chmod(named.c_str(), st.st_mode & 0700);
        }
    }
}

// The folder of the copies of read-only databases: below the user's state
// folder, else one of this user's in the system's temporary folder. It is
// made (so that only its owner may enter it) when a copy is made.
fs::path CopiesFolder() {
    return StateFolder().value_or(fs::path(QDir::tempPath().toStdString()) /
                                  ("kvr-host-" + std::to_string(geteuid()))) /
           "read-only-copies";
}

constexpr const char* kCopyPrefix = "kvr-host-copy-";

// The folder made when missing; true when it is this user's own, closed to
// everyone else (not one another user placed there, nor a link).
bool IsPrivateFolder(const fs::path& folder) {
    kvr::CreatePrivateDirs(folder);
    struct stat st = {};
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

// Copies a killed program left behind: a copy in use is locked by its program.
void RemoveLeftCopies(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kCopyPrefix) || !name.ends_with(".sqlite")) {
            continue;
        }
        const int fd = open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            RemoveWithSides(it->path());
        }
        if (fd >= 0) {
            close(fd);
        }
    }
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

// A refusal that comes of the file's or its folder's rights: the file can
// then still be read.
bool IsRefusedWrite(const QSqlError& error) {
    const int code = ResultCode(error);
    return code == 3 || code == 8 || code == 14 || code == 23;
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

// SQLite's own words on damage, which the therapist reads in parentheses.
std::string DamageText(const QSqlError& error) {
    const QString own = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return Utf8(own.isEmpty() ? "kod " + error.nativeErrorCode() : own);
}

// The write-ahead log on. SQLite refuses the change at once, without waiting
// as for other locks, while another program holds the file (as one starting
// beside this one does for a moment), so it is tried again for a while.
bool TurnWalOn(QSqlQuery& query) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
    while (!query.exec("PRAGMA journal_mode=WAL")) {
        if (!IsLocked(query.lastError()) || Clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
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
    if (server_) {
        server_.reset(); // it closes its own connection
    } else {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
    if (!snapshot_.empty()) {
        RemoveWithSides(snapshot_);
    }
    if (snapshotLock_ >= 0) {
        close(snapshotLock_);
    }
}

std::unique_ptr<PatientStore> PatientStore::Open(const fs::path& file, std::string& notice,
                                                 const fs::path& privateFolder, CheckWait check) {
    notice.clear();
    const fs::path copies = privateFolder.empty() ? CopiesFolder() : privateFolder;
    RemoveLeftCopies(copies);
    FinishSalvage(file);
    MakePrivate(file);
    State state = State::Unusable;
    std::unique_ptr<PatientStore> store = Connect(Path(file), "", state, check);
    store->file_ = file;
    switch (state) {
    case State::Usable:
        store->Settle(notice);
        return store;
    case State::Damaged: {
        const std::string reason = store->lastError_;
        store.reset(); // closed before the file is read for its rows
        return Replace(file, reason, notice);
    }
    case State::Newer:
        notice = "Baza danych " + Quoted(file.string()) + " pochodzi z nowszej wersji programu (" +
                 store->lastError_ + "); ten program jej nie zmienia. Zainstaluj nowszą wersję programu.";
        return nullptr;
    case State::ReadOnly:
        store.reset();
        return OpenReadOnly(file, copies, notice);
    case State::Unusable:
        break;
    }
    notice = "Nie można użyć bazy danych " + Quoted(file.string()) + ": " + store->lastError_ +
             ". Zamknij inne programy, które jej używają, albo popraw uprawnienia do jej folderu i uruchom "
             "program ponownie.";
    return nullptr;
}

std::unique_ptr<PatientStore> PatientStore::Open(const DatabaseUrl& url, std::string& notice,
                                                 const std::function<void(const std::string&)>& waiting) {
    if (url.kind() == DatabaseUrl::Kind::Sqlite) {
        return Open(url.file(), notice);
    }
    notice.clear();
    std::string reason;
    std::unique_ptr<DatabaseConnection> connection = DatabaseConnection::Open(url, reason);
    if (!connection) {
        notice = reason;
        return nullptr;
    }
    std::unique_ptr<PatientStore> store(new PatientStore(connection->Database().connectionName()));
    store->server_ = std::move(connection);
    store->file_ = url.Text();
    QSqlDatabase db = store->server_->Database();
    QSqlError error;
    const std::optional<int> version = StoreSchema::VersionOf(db, error);
    int step = 0;
    if (version && *version > StoreSchema::kVersion) {
        notice = "Baza danych " + Quoted(url.Text()) + " pochodzi z nowszej wersji programu (" +
                 StoreSchema::NewerText(*version) +
                 "); ten program jej nie zmienia. Zainstaluj nowszą wersję "
                 "programu.";
        return nullptr;
    }
    if (!version || !StoreSchema::Upgrade(db, error, step, waiting)) {
        notice =
            "Nie można użyć bazy danych " + Quoted(url.Text()) + ": " +
            (version ? "nie można uaktualnić jej schematu do wersji " + std::to_string(step) + " (" : "(") +
            Utf8(error.text()) + ").";
        return nullptr;
    }
    QSqlQuery query(db);
    if (query.exec("SELECT id FROM identity WHERE own = 1") && query.next()) {
        store->identity_ = Utf8(query.value(0).toString());
    }
    return store;
}

void PatientStore::Settle(std::string& notice) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    {
        // Done with before the write below: a read left open would keep its
        // snapshot, and a write after another program's would be refused.
        QSqlQuery query(db);
        if (query.exec("SELECT id FROM identity WHERE own = 1") && query.next()) {
            identity_ = Utf8(query.value(0).toString());
        }
    }
    SalvageLeftAside(notice);
    InTransaction([&] {
        if (const int adopted = StoreRecovery::AdoptOrphans(db); adopted > 0) {
            notice +=
                std::string(notice.empty() ? "" : " ") + "W bazie danych " + Quoted(file_.string()) +
                " były treningi albo odpowiedzi, których pacjenta lub treningu w niej nie ma; są teraz w "
                "historii pacjentów oznaczonych „(odzyskany)” (dodano ich albo ich treningów: " +
                std::to_string(adopted) + ").";
        }
        return true;
    });
}

// A damaged file an earlier program set aside and stopped before its rows
// were carried over (the record of every salvage is kept with its rows).
void PatientStore::SalvageLeftAside(std::string& notice) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const std::string prefix = file_.filename().string() + ".damaged-";
    std::vector<fs::path> left;
    std::error_code error;
    for (fs::directory_iterator it(file_.parent_path(), error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm")) {
            continue;
        }
        QSqlQuery known(db);
        known.prepare("SELECT 1 FROM salvaged WHERE file = ?");
        known.addBindValue(Utf8(name));
        if (known.exec() && !known.next()) {
            left.push_back(it->path());
        }
    }
    for (const fs::path& aside : left) {
        const RecoveredCounts counts =
            StoreRecovery::Carry(db, aside, StoreRecovery::Into::InUse, aside.filename().string(),
                                 std::chrono::steady_clock::now() + kSalvageTime);
        notice += std::string(notice.empty() ? "" : " ") + "Odłożony wcześniej uszkodzony plik " +
                  Quoted(aside.string()) + " nie był jeszcze odzyskany; dołączono z niego teraz pacjentów: " +
                  std::to_string(counts.patients) + ", treningów: " + std::to_string(counts.trainings) +
                  ", odpowiedzi: " + std::to_string(counts.answers) + ".";
    }
}

bool PatientStore::Owns(const std::string& identity) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT 1 FROM identity WHERE id = ?");
    query.addBindValue(Utf8(identity));
    return !identity.empty() && (identity == identity_ || (query.exec() && query.next()));
}

std::unique_ptr<PatientStore> PatientStore::Connect(const QString& name, const QString& options, State& state,
                                                    CheckWait check) {
    const QString connection = NewConnectionName();
    std::unique_ptr<PatientStore> store(new PatientStore(connection));
    store->file_ = name.toStdString();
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
    state = store->Prepare(check);
    return store;
}

PatientStore::State PatientStore::Refused(const QSqlError& error) {
    Fail(error);
    return IsRefusedWrite(error) && !IsLocked(error) ? State::ReadOnly : State::Unusable;
}

// The first read of the file: a file that is no database says so here.
PatientStore::State PatientStore::FirstRead() {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec("PRAGMA schema_version") || !query.next()) {
        if (!IsDamage(query.lastError())) {
            return Refused(query.lastError());
        }
        lastError_ = DamageText(query.lastError());
        return State::Damaged;
    }
    return State::Usable;
}

// SQLite's integrity check, on a thread of its own, waited for as long as
// `check` says (a small file is checked whole by then); a file in which damage
// was met before is checked whole. What the check finds later is told by
// LateDamage(), and the next start checks the file whole.
PatientStore::State PatientStore::CheckIntegrity(CheckWait check) {
    std::error_code error;
    const bool whole = !check || fs::exists(MarkerOf(file_), error);
    check_ = std::make_unique<IntegrityCheck>(file_);
    const std::optional<IntegrityCheck::Outcome> outcome =
        whole ? std::optional(check_->Wait()) : check_->WaitFor(*check);
    if (outcome && outcome->damaged) {
        lastError_ = outcome->text;
        return State::Damaged;
    }
    if (outcome) {
        fs::remove(MarkerOf(file_), error);
    }
    return State::Usable;
}

// A file that can be read but not written is taken as read-only: refused
// writes, and a failure to read it because its write-ahead log cannot be
// made beside it. Any other refusal (a full disk, a failing upgrade step)
// makes it unusable, with the database's reason.
PatientStore::State PatientStore::Prepare(CheckWait check) {
    if (const State read = FirstRead(); read != State::Usable) {
        return read;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlError error;
    const std::optional<int> version = StoreSchema::VersionOf(db, error);
    if (!version) {
        Fail(error);
        return State::Unusable;
    }
    if (*version > StoreSchema::kVersion) {
        lastError_ = StoreSchema::NewerText(*version);
        return State::Newer;
    }
    // A write that changes nothing, undone: only a real write finds out.
    QSqlQuery query(db);
    const QString rewriteVersion = QString("PRAGMA user_version = %1").arg(*version);
    if (!TurnWalOn(query) || !query.exec("PRAGMA foreign_keys=ON") || !query.exec("BEGIN IMMEDIATE") ||
        !query.exec(rewriteVersion)) {
        const QSqlError refused = query.lastError();
        query.exec("ROLLBACK");
        return Refused(refused);
    }
    query.exec("ROLLBACK");
    int step = 0;
    if (!StoreSchema::Upgrade(db, error, step)) {
        if (IsDamage(error)) {
            lastError_ = DamageText(error);
            return State::Damaged;
        }
        lastError_ =
            "nie można uaktualnić jej schematu do wersji " + std::to_string(step) + ": " + Reason(error);
        return State::Unusable;
    }
    // Checked only now: the write-ahead log is on, so the check's reading
    // holds up no write of this program or another.
    return CheckIntegrity(check);
}

// The read-only file is copied whole (with what its write-ahead log holds)
// into the program's private folder, where the copy is brought to the
// current schema and then only read: the file itself is never written.
// The copy is locked while in use, so that a start of another program
// removes only copies a killed one left.
std::unique_ptr<PatientStore> PatientStore::OpenReadOnly(const fs::path& file, const fs::path& copies,
                                                         std::string& notice) {
    const fs::path snapshot =
        copies / (kCopyPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".sqlite");
    const int lock = IsPrivateFolder(copies)
                         ? open(snapshot.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)
                         : -1;
    std::string reason = "nie można założyć kopii w folderze " + Quoted(copies.string());
    std::string identity;
    if (lock < 0 || flock(lock, LOCK_SH) != 0 || !CopyReadOnly(file, snapshot, reason, identity)) {
        if (lock >= 0) {
            close(lock);
            RemoveWithSides(snapshot);
        }
        notice = "Nie można użyć bazy danych " + Quoted(file.string()) + ": " + reason + ".";
        return nullptr;
    }
    State state = State::Unusable;
    Connect(Path(snapshot), "", state).reset(); // the schema brought up to date
    std::unique_ptr<PatientStore> store = Connect(Path(snapshot), "QSQLITE_OPEN_READONLY", state);
    store->snapshot_ = snapshot;
    store->snapshotLock_ = lock;
    store->file_ = file;
    store->identity_ = identity; // the file's own, never one the copy's upgrade made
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

bool PatientStore::CopyReadOnly(const fs::path& file, const fs::path& snapshot, std::string& reason,
                                std::string& identity) {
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
        if (copy.exec("SELECT id FROM identity WHERE own = 1") && copy.next()) {
            identity = Utf8(copy.value(0).toString());
        }
        copy.prepare("VACUUM INTO ?");
        copy.addBindValue(Path(snapshot));
        if (copy.exec()) {
            return true;
        }
        reason = Reason(copy.lastError());
    }
    return false;
}

// What is still readable in the damaged file goes into a new database beside
// it; only once that is complete is the damaged file set aside and the new
// one put in its place, so that a program stopped meanwhile leaves the
// damaged file where it was, to be salvaged again.
std::unique_ptr<PatientStore> PatientStore::Replace(const fs::path& file, const std::string& reason,
                                                    std::string& notice) {
    const fs::path salvage = SalvageFile(file);
    const fs::path aside = AsideName(file);
    RemoveWithSides(salvage);
    MakePrivate(salvage);
    State state = State::Unusable;
    std::unique_ptr<PatientStore> fresh = Connect(Path(salvage), "", state);
    if (state != State::Usable) {
        notice = "Baza danych " + Quoted(file.string()) + " jest uszkodzona (" + reason +
                 "), ale nowej nie można założyć: " + fresh->lastError_ + ".";
        fresh.reset();
        RemoveWithSides(salvage);
        return nullptr;
    }
    RecoveredCounts counts;
    {
        QSqlDatabase db = QSqlDatabase::database(fresh->connection_, false);
        counts = StoreRecovery::Carry(db, file, StoreRecovery::Into::Empty, aside.filename().string(),
                                      std::chrono::steady_clock::now() + kSalvageTime);
    }
    fresh.reset(); // closed: everything in the file itself
    if (!MoveWithSides(file, aside) || !MoveWithSides(salvage, file)) {
        notice = "Baza danych " + Quoted(file.string()) + " jest uszkodzona (" + reason +
                 "), a nowej nie można postawić na jej miejscu.";
        return nullptr;
    }
    std::unique_ptr<PatientStore> store = Connect(Path(file), "", state);
    store->file_ = file;
    if (state != State::Usable) {
        notice = "Nie można użyć bazy danych " + Quoted(file.string()) + ": " + store->lastError_ + ".";
        return nullptr;
    }
    std::error_code error;
    fs::remove(MarkerOf(file), error);
    store->Settle(notice);
    notice = "Baza danych " + Quoted(file.string()) + " była uszkodzona (" + reason +
             "). Odzyskano z niej pacjentów: " + std::to_string(counts.patients) +
             ", ustawienia pacjentów: " + std::to_string(counts.patientsWithSettings) +
             ", treningów: " + std::to_string(counts.trainings) +
             ", odpowiedzi: " + std::to_string(counts.answers) +
             (counts.cutShort ? " (odzyskiwanie przerwano po " + std::to_string(kSalvageTime.count()) +
                                    " s; reszta zostaje w odłożonym pliku)"
                              : std::string()) +
             "; przeniesiono je do nowej bazy, a uszkodzony plik odłożono jako " + Quoted(aside.string()) +
             "." + (notice.empty() ? "" : " " + notice);
    return store;
}

bool PatientStore::Fail(const QSqlError& error) {
    lastError_ = Reason(error);
    if (IsDamage(error) && !file_.empty() && snapshot_.empty()) {
        MarkDamaged(file_);
    }
    return false;
}

std::optional<std::string> PatientStore::LateDamage() {
    if (damageTold_ || !check_) {
        return std::nullopt;
    }
    const std::optional<IntegrityCheck::Outcome> outcome = check_->WaitFor(std::chrono::milliseconds(0));
    if (!outcome || !outcome->damaged) {
        return std::nullopt;
    }
    damageTold_ = true;
    if (snapshot_.empty()) {
        MarkDamaged(file_);
    }
    return "Sprawdzenie bazy danych " + Quoted(file_.string()) + " znalazło w niej uszkodzenie (" +
           outcome->text +
           "). Program pracuje na niej dalej; przy następnym uruchomieniu przeniesie z niej do nowej bazy "
           "wszystko, co da się odczytać. Zamknij program i uruchom go ponownie, gdy skończysz pracę.";
}

std::optional<long long> PatientStore::Patient(const std::string& name) {
    if (const std::optional<long long> known = FindPatient(name)) {
        return known;
    }
    if (const std::optional<std::string> refused = RefusedName(name)) {
        lastError_ = *refused;
        return std::nullopt;
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT INTO patients (name) VALUES (?) ON CONFLICT (name) DO NOTHING");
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

bool PatientStore::HasPatient(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT 1 FROM patients WHERE id = ?");
    query.addBindValue(patient);
    return query.exec() && query.next();
}

bool PatientStore::Rename(long long patient, const std::string& newName) {
    if (const std::optional<std::string> refused = RefusedName(newName)) {
        lastError_ = *refused;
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
    if (!query.exec(server_ ? "BEGIN" : "BEGIN IMMEDIATE")) {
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
    if (!InTransaction([&] {
            return LockPatient(patient) && InsertSettings(patient, settings) &&
                   BumpSettingsVersion(patient, version);
        })) {
        return std::nullopt;
    }
    return version;
}

std::optional<StoredTraining> PatientStore::AddTraining(long long patient, const FinishedTraining& training,
                                                        OnNewerSettings onNewer) {
    StoredTraining stored;
    const bool written = InTransaction([&] {
        if (!LockPatient(patient) || !InsertTraining(patient, training, stored.added)) {
            return false;
        }
        const std::optional<long long> version = SettingsVersion(patient);
        if (!version) {
            return false;
        }
        stored.settingsVersion = *version;
        stored.savedNewer = training.basedOnVersion && *training.basedOnVersion != *version;
        const SettingPairs& taken = stored.savedNewer ? training.level : training.settings;
        if (!stored.added || taken.empty() || training.probeSession > 0 ||
            (stored.savedNewer && onNewer == OnNewerSettings::KeepThem)) {
            return true;
        }
        return InsertSettings(patient, taken) && BumpSettingsVersion(patient, stored.settingsVersion);
    });
    return written ? std::optional<StoredTraining>(stored) : std::nullopt;
}

bool PatientStore::LockPatient(long long patient) {
    if (!server_) {
        return true;
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT 1 FROM patients WHERE id = ? FOR UPDATE");
    query.addBindValue(patient);
    return query.exec() || Fail(query.lastError());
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
    query.prepare(
        "INSERT INTO settings (patient, name, value) VALUES (?, ?, ?) ON CONFLICT (patient, name) DO "
        "UPDATE SET value = excluded.value");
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
        "INSERT INTO trainings (patient, date, timeStamp, workTime, pauseTime, exerParam1, "
        "exerParam2, levelStart, levelStop, correct, incorrect, total, timeExpired, pauseCount, "
        "replays, corrections, score, minResponse, maxResponse, meanResponse, scriptText, "
        "propsText, scoreMax, endedBeforeTime, uid, timedAnswers, medianMs, lowerMs, upperMs, probeSession, "
        "withTrainedSet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, "
        "?, ?, ?, ?, ?) ON CONFLICT (uid) DO NOTHING RETURNING id");
    const ResponseTimes times = TimesOf(training.answers);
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
        times.timed,
        times.medianMs,
        times.lowerMs,
        times.upperMs,
        training.probeSession,
        training.withTrainedSet ? 1 : 0,
    };
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        return Fail(query.lastError());
    }
    // A training already there (by its uid) gives no row. The statement is
    // finished here: SQLite commits no transaction with a write still open.
    added = query.next();
    const long long id = query.value(0).toLongLong();
    query.finish();
    return !added || InsertAnswers(training, id);
}

bool PatientStore::InsertAnswers(const FinishedTraining& training, long long trainingId) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlError error;
    return (AnswerTable::Insert(db, trainingId, training.answers, error) &&
            AnswerTable::InsertThumbnails(db, training.thumbnails, error)) ||
           Fail(error);
}

std::vector<TrainingRow> PatientStore::History(long long patient, const DateRange& range,
                                               HistorySettings settings) {
    std::vector<TrainingRow> rows;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        QString(
            "SELECT id, date, workTime, pauseTime, levelStart, levelStop, correct, incorrect, timeExpired, "
            "total, pauseCount, replays, score, minResponse, maxResponse, meanResponse, "
            "endedBeforeTime, probeSession, %1 FROM trainings WHERE patient = ? AND date >= ? AND date <= ? "
            "ORDER BY date, id")
            .arg(settings == HistorySettings::With ? "propsText" : "''"));
    query.setForwardOnly(true);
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
        row.probeSession = query.value(17).toInt();
        row.settingsText = Utf8(query.value(18).toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string PatientStore::SettingsText(long long training) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT propsText FROM trainings WHERE id = ?");
    query.addBindValue(training);
    return query.exec() && query.next() ? Utf8(query.value(0).toString()) : std::string();
}

std::pair<long long, long long> PatientStore::TrainingsMark(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT count(*), coalesce(max(id), 0) FROM trainings WHERE patient = ?");
    query.addBindValue(patient);
    return query.exec() && query.next() ? std::pair(query.value(0).toLongLong(), query.value(1).toLongLong())
                                        : std::pair(0LL, 0LL);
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

AnswerFigures PatientStore::Figures(long long patient, const DateRange& range, std::size_t missedItems) {
    QSqlError error;
    AnswerFigures figures =
        ReadAnswerFigures(QSqlDatabase::database(connection_, false), patient, range, missedItems, error);
    if (error.isValid()) {
        Fail(error);
    }
    return figures;
}

std::vector<MissedItem> PatientStore::MissedItems(long long patient, const DateRange& range,
                                                  std::size_t missedItems) {
    QSqlError error;
    std::vector<MissedItem> missed =
        ReadMissedItems(QSqlDatabase::database(connection_, false), patient, range, missedItems, error);
    if (error.isValid()) {
        Fail(error);
    }
    return missed;
}

Tally PatientStore::AnswersTally(long long patient, const DateRange& range) {
    QSqlError error;
    const Tally tally = ReadAnswerTally(QSqlDatabase::database(connection_, false), patient, range, error);
    if (error.isValid()) {
        Fail(error);
    }
    return tally;
}

std::map<std::string, std::string> PatientStore::Thumbnails(const std::vector<std::string>& names) {
    return AnswerTable::Thumbnails(QSqlDatabase::database(connection_, false), names);
}

template <typename Read> auto PatientStore::Reading(Read read) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlError error;
    auto value = read(db, error);
    if (error.isValid()) {
        Fail(error);
    }
    return value;
}

std::vector<ItemRole> PatientStore::ItemRoles(long long patient) {
    return Reading(
        [&](QSqlDatabase& db, QSqlError& error) { return ItemSetTable::Roles(db, patient, error); });
}

std::optional<int> PatientStore::SetItemRoles(long long patient,
                                              const std::vector<std::pair<ItemKey, ItemSet>>& roles,
                                              const std::string& at) {
    const std::string date =
        at.empty() ? QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString() : at;
    std::optional<int> changed;
    const bool written = InTransaction([&] {
        changed = Reading([&](QSqlDatabase& db, QSqlError& error) {
            return ItemSetTable::SetRoles(db, patient, roles, date, error);
        });
        return changed.has_value();
    });
    return written ? changed : std::nullopt;
}

std::vector<ItemRoleChange> PatientStore::ItemRoleHistory(long long patient) {
    return Reading(
        [&](QSqlDatabase& db, QSqlError& error) { return ItemSetTable::History(db, patient, error); });
}

std::vector<ProbeRow> PatientStore::Probes(long long patient) {
    return Reading(
        [&](QSqlDatabase& db, QSqlError& error) { return ItemSetTable::Probes(db, patient, error); });
}

std::vector<ProbeAnswer> PatientStore::ProbeAnswers(long long patient) {
    return Reading(
        [&](QSqlDatabase& db, QSqlError& error) { return ItemSetTable::ProbeAnswers(db, patient, error); });
}

bool PatientStore::TrainedWithSet(long long patient) {
    return TherapyStart(patient).has_value();
}

std::optional<std::string> PatientStore::TherapyStart(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        "SELECT min(date) FROM trainings WHERE patient = ? AND probeSession = 0 AND withTrainedSet <> 0");
    query.addBindValue(patient);
    return query.exec() && query.next() && !query.value(0).isNull()
               ? std::optional(Utf8(query.value(0).toString()))
               : std::nullopt;
}

int PatientStore::NextProbeSession(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT coalesce(max(probeSession), 0) + 1 FROM trainings WHERE patient = ?");
    query.addBindValue(patient);
    return query.exec() && query.next() ? query.value(0).toInt() : 1;
}

std::optional<std::string> PatientStore::TherapyEnd(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT therapyEnd FROM patients WHERE id = ? AND therapyEnd IS NOT NULL");
    query.addBindValue(patient);
    return query.exec() && query.next() ? std::optional(Utf8(query.value(0).toString())) : std::nullopt;
}

bool PatientStore::SetTherapyEnd(long long patient, const std::optional<std::string>& day) {
    if (day && !ParseDay(*day)) {
        lastError_ = "dzień " + Quoted(*day) + " nie jest datą w postaci RRRR-MM-DD";
        return false;
    }
    return SetPatientValue(patient, "therapyEnd",
                           day ? QVariant(Utf8(*day)) : QVariant(QMetaType(QMetaType::QString)));
}

std::optional<int> PatientStore::WeeklyDoseTarget(long long patient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT weeklyDoseMinutes FROM patients WHERE id = ? AND weeklyDoseMinutes IS NOT NULL");
    query.addBindValue(patient);
    return query.exec() && query.next() ? std::optional(query.value(0).toInt()) : std::nullopt;
}

bool PatientStore::SetWeeklyDoseTarget(long long patient, std::optional<int> minutes) {
    if (minutes && *minutes < 1) {
        lastError_ = "tygodniowy cel musi wynosić co najmniej 1 minutę";
        return false;
    }
    return SetPatientValue(patient, "weeklyDoseMinutes",
                           minutes ? QVariant(*minutes) : QVariant(QMetaType(QMetaType::Int)));
}

std::vector<WeekDose> PatientStore::WeeklyDose(long long patient, const DateRange& range) {
    return Reading(
        [&](QSqlDatabase& db, QSqlError& error) { return ItemSetTable::Dose(db, patient, range, error); });
}

ErrorRelations PatientStore::Errors(long long patient, const DateRange& range) {
    return Reading(
        [&](QSqlDatabase& db, QSqlError& error) { return ItemSetTable::Errors(db, patient, range, error); });
}

std::vector<StandardTest> PatientStore::StandardTests(long long patient) {
    return Reading(
        [&](QSqlDatabase& db, QSqlError& error) { return ItemSetTable::Tests(db, patient, error); });
}

std::optional<long long> PatientStore::AddStandardTest(long long patient, const StandardTest& test) {
    if (test.name.empty()) {
        lastError_ = "test nie ma nazwy";
    } else if (!ParseDay(test.date)) {
        lastError_ = "dzień " + Quoted(test.date) + " nie jest datą w postaci RRRR-MM-DD";
    } else if (!(test.maxScore > 0.0) || !(test.score >= 0.0) || test.score > test.maxScore) {
        lastError_ = "wynik musi leżeć między 0 a wynikiem najwyższym, a ten musi być większy od 0";
    } else {
        return Reading([&](QSqlDatabase& db, QSqlError& error) {
            return ItemSetTable::AddTest(db, patient, test, error);
        });
    }
    return std::nullopt;
}

bool PatientStore::RemoveStandardTest(long long patient, long long test) {
    return Reading([&](QSqlDatabase& db, QSqlError& error) {
        return ItemSetTable::RemoveTest(db, patient, test, error);
    });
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
