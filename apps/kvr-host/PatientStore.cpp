#include "PatientStore.h"

#include "platform/DateTime.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS patients (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS settings (patient INTEGER NOT NULL REFERENCES patients(id), "
    "name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (patient, name))",
    "CREATE TABLE IF NOT EXISTS trainings (id INTEGER PRIMARY KEY, patient INTEGER NOT NULL "
    "REFERENCES patients(id), date TEXT NOT NULL, timeStamp REAL, workTime REAL, pauseTime REAL, "
    "exerParam1 INTEGER, exerParam2 INTEGER, levelStart INTEGER, levelStop INTEGER, correct INTEGER, "
    "incorrect INTEGER, total INTEGER, timeExpired INTEGER, pauseCount INTEGER, replays INTEGER, "
    "corrections INTEGER, score REAL, minResponse REAL, maxResponse REAL, meanResponse REAL, "
    "scriptText TEXT, propsText TEXT, scoreMax REAL, endedBeforeTime INTEGER)",
};

QString NewConnectionName() {
    static std::atomic<int> counter{0};
    return QString("kvr-host-%1").arg(++counter);
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The date-time of a results record as ISO 8601 local time.
QString IsoDate(TDateTime value) {
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    return QDateTime(QDate(date.year, date.month, date.day),
                     QTime(time.hour, time.minute, time.second, time.millisecond))
        .toString(Qt::ISODateWithMs);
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

std::string Csv(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// SQLite's "database disk image is malformed" and "file is not a database".
bool IsDamage(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == "11" || code == "26";
}

} // namespace

PatientStore::PatientStore(QString connection) : connection_(std::move(connection)) {}

PatientStore::~PatientStore() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

std::unique_ptr<PatientStore> PatientStore::Open(const fs::path& file, std::string& notice) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString name = NewConnectionName();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(file.string()));
        std::unique_ptr<PatientStore> store(new PatientStore(name));
        const bool opened = db.open();
        db = QSqlDatabase(); // the store holds the connection by its name
        if (opened && store->Prepare()) {
            return store;
        }
        const std::string reason = store->lastError_;
        const bool damaged = store->damaged_;
        store.reset();
        std::error_code error;
        // Only a damaged file is set aside: one that is locked by another
        // program or cannot be written stays as it is.
        if (attempt == 1 || !damaged || !fs::exists(file, error)) {
            notice = "the database " + file.string() + " cannot be used: " + reason;
            return nullptr;
        }
        notice = "the database " + file.string() + " was damaged (" + reason + "); it was set aside as " +
                 SetAside(file).string() + " and a new one was started";
    }
    return nullptr;
}

bool PatientStore::Fail(const QString& error) {
    lastError_ = Utf8(error);
    return false;
}

bool PatientStore::Prepare() {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    if (!query.exec("PRAGMA integrity_check") || !query.next()) {
        damaged_ = IsDamage(query.lastError());
        return Fail(query.lastError().text());
    }
    if (query.value(0).toString() != "ok") {
        damaged_ = true;
        return Fail(query.value(0).toString());
    }
    if (!query.exec("PRAGMA journal_mode=WAL") || !query.exec("PRAGMA foreign_keys=ON")) {
        return Fail(query.lastError().text());
    }
    for (const char* statement : kSchema) {
        if (!query.exec(statement)) {
            return Fail(query.lastError().text());
        }
    }
    return true;
}

std::optional<long long> PatientStore::Patient(const std::string& name) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT OR IGNORE INTO patients (name) VALUES (?)");
    query.addBindValue(Utf8(name));
    if (!query.exec()) {
        Fail(query.lastError().text());
        return std::nullopt;
    }
    query.prepare("SELECT id FROM patients WHERE name = ?");
    query.addBindValue(Utf8(name));
    if (!query.exec() || !query.next()) {
        Fail(query.lastError().text());
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

std::vector<std::string> PatientStore::PatientNames() {
    std::vector<std::string> names;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (query.exec("SELECT name FROM patients ORDER BY name")) {
        while (query.next()) {
            names.push_back(Utf8(query.value(0).toString()));
        }
    }
    return names;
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

template <typename Writes> bool PatientStore::InTransaction(Writes writes) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) {
        return Fail(db.lastError().text());
    }
    if (!writes()) {
        db.rollback();
        return false;
    }
    return db.commit() || Fail(db.lastError().text());
}

bool PatientStore::SaveSettings(long long patient, const SettingPairs& settings) {
    return InTransaction([&] { return InsertSettings(patient, settings); });
}

bool PatientStore::AddTraining(long long patient, const TRN_RESULTS& results, const SettingPairs& settings) {
    return InTransaction(
        [&] { return InsertTraining(patient, results) && InsertSettings(patient, settings); });
}

bool PatientStore::InsertSettings(long long patient, const SettingPairs& settings) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT OR REPLACE INTO settings (patient, name, value) VALUES (?, ?, ?)");
    for (const auto& [name, value] : settings) {
        query.addBindValue(patient);
        query.addBindValue(Utf8(name));
        query.addBindValue(Utf8(value));
        if (!query.exec()) {
            return Fail(query.lastError().text());
        }
    }
    return true;
}

bool PatientStore::InsertTraining(long long patient, const TRN_RESULTS& r) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT INTO trainings (patient, date, timeStamp, workTime, pauseTime, exerParam1, "
                  "exerParam2, levelStart, levelStop, correct, incorrect, total, timeExpired, pauseCount, "
                  "replays, corrections, score, minResponse, maxResponse, meanResponse, scriptText, "
                  "propsText, scoreMax, endedBeforeTime) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariant values[] = {
        patient,
        IsoDate(r.timeStamp),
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
    };
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    return query.exec() || Fail(query.lastError().text());
}

std::vector<TrainingRow> PatientStore::History(long long patient) {
    std::vector<TrainingRow> rows;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // In the order they were written, which is the order they ended: a time
    // stamp comes from the module's clock, which a scripted run speeds up.
    query.prepare("SELECT date, workTime, pauseTime, levelStart, levelStop, correct, incorrect, timeExpired, "
                  "total, pauseCount, replays, score, minResponse, maxResponse, meanResponse, "
                  "endedBeforeTime, propsText FROM trainings WHERE patient = ? ORDER BY id");
    query.addBindValue(patient);
    if (!query.exec()) {
        Fail(query.lastError().text());
        return rows;
    }
    while (query.next()) {
        TrainingRow row;
        row.date = Utf8(query.value(0).toString());
        row.workTime = query.value(1).toDouble();
        row.pauseTime = query.value(2).toDouble();
        row.levelStart = query.value(3).toInt();
        row.levelStop = query.value(4).toInt();
        row.correct = query.value(5).toInt();
        row.incorrect = query.value(6).toInt();
        row.timeExpired = query.value(7).toInt();
        row.total = query.value(8).toInt();
        row.pauseCount = query.value(9).toInt();
        row.replays = query.value(10).toInt();
        row.score = query.value(11).toDouble();
        row.minResponse = query.value(12).toDouble();
        row.maxResponse = query.value(13).toDouble();
        row.meanResponse = query.value(14).toDouble();
        row.endedBeforeTime = query.value(15).toInt();
        row.settingsText = Utf8(query.value(16).toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

bool WriteHistoryCsv(const std::vector<TrainingRow>& rows, const fs::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "date,workSeconds,pauseSeconds,levelStart,levelStop,correct,incorrect,timeExpired,total,"
           "pauseCount,"
           "replays,score,minResponse,maxResponse,meanResponse,endedBeforeTime,settings\r\n";
    for (const TrainingRow& r : rows) {
        out << Csv(r.date) << ',' << Seconds(r.workTime) << ',' << Seconds(r.pauseTime) << ',' << r.levelStart
            << ',' << r.levelStop << ',' << r.correct << ',' << r.incorrect << ',' << r.timeExpired << ','
            << r.total << ',' << r.pauseCount << ',' << r.replays << ',' << r.score << ',' << r.minResponse
            << ',' << r.maxResponse << ',' << r.meanResponse << ',' << r.endedBeforeTime << ','
            << Csv(r.settingsText) << "\r\n";
    }
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
