#pragma once

#include "taskmodel/TrnResults.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One finished training as the database keeps it.
struct TrainingRow {
    std::string date;       // ISO 8601 local time of the results record
    double workTime = 0.0;  // days
    double pauseTime = 0.0; // days
    int levelStart = 0;
    int levelStop = 0;
    int correct = 0;
    int incorrect = 0;
    int timeExpired = 0;
    int total = 0;
    int pauseCount = 0;
    int replays = 0;
    double score = 0.0;
    double minResponse = 0.0;
    double maxResponse = 0.0;
    double meanResponse = 0.0;
    int endedBeforeTime = 0;
    std::string settingsText; // UTF-8
};

using SettingPairs = std::vector<std::pair<std::string, std::string>>; // UTF-8 name and value

// The patients, their settings and their trainings, in one SQLite database
// (write-ahead log on). Names and texts only ever reach it as bound values.
class PatientStore {
public:
    // Opens or creates the database. One that cannot be opened or fails its
    // integrity check is moved aside under a new name (told in `notice`) and
    // a fresh one is created; nothing when even that fails (`notice` says why).
    static std::unique_ptr<PatientStore> Open(const std::filesystem::path& file, std::string& notice);
    ~PatientStore();
    PatientStore(const PatientStore&) = delete;
    PatientStore& operator=(const PatientStore&) = delete;

    // The patient's id, the patient being created when new; nothing when the
    // database refuses.
    std::optional<long long> Patient(const std::string& name);
    std::vector<std::string> PatientNames();
    SettingPairs Settings(long long patient);
    bool SaveSettings(long long patient, const SettingPairs& settings);
    // The training's results and the settings it ended with, in one
    // transaction: both are written or neither.
    bool AddTraining(long long patient, const TRN_RESULTS& results, const SettingPairs& settings);
    std::vector<TrainingRow> History(long long patient);
    // The last error the database reported.
    std::string LastError() const { return lastError_; }

private:
    explicit PatientStore(QString connection);
    bool Prepare();
    bool InsertTraining(long long patient, const TRN_RESULTS& results);
    bool InsertSettings(long long patient, const SettingPairs& settings);
    // Runs `writes` in one transaction, rolled back when it fails.
    template <typename Writes> bool InTransaction(Writes writes);
    bool Fail(const QString& error);

    QString connection_;
    std::string lastError_;
    bool damaged_ = false; // the file failed its integrity check
};

// The history as CSV (UTF-8, a header line, texts quoted); false with the
// reason in `error` when the file cannot be written.
bool WriteHistoryCsv(const std::vector<TrainingRow>& rows, const std::filesystem::path& file,
                     std::string& error);
