#pragma once

#include "AnswerFigures.h"
#include "AnswerTable.h"
#include "DatabaseUrl.h"
#include "DateRange.h"
#include "IntegrityCheck.h"
#include "ItemSets.h"
#include "PictureThumbnail.h"
#include "programs/PanelOption.h"
#include "taskmodel/TrnResults.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DatabaseConnection;
class QSqlError;

// One finished training as the database keeps it.
struct TrainingRow {
    long long id = 0;       // its row in the database
    std::string date;       // ISO 8601 local wall-clock time at which it started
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
    int probeSession = 0;     // above 0: a probe, of this session number
    std::string settingsText; // UTF-8; read only when asked for (HistorySettings::With)
};

// A training handed to the database, with what it needs to be stored once
// and beside another program's saves.
struct FinishedTraining {
    TRN_RESULTS results;
    SettingPairs settings; // the settings it ended with
    SettingPairs level;    // of them, those that hold the level it reached
    // ISO 8601 local wall-clock time at which it started; empty: the time
    // stamp of the results record.
    std::string startedAt;
    std::string uid; // unique; a training with a uid already stored is not stored again
    // The version of the saved settings the training started from; nothing:
    // its settings are stored whatever was saved meanwhile.
    std::optional<long long> basedOnVersion;
    std::vector<AnswerRow> answers;           // every answer, in the order given
    std::vector<PictureThumbnail> thumbnails; // of the pictures its answers showed
    // Above 0: a probe of this session number, which leaves the saved
    // settings as they are.
    int probeSession = 0;
    bool withTrainedSet = false; // the patient had a trained set: the baseline is over
};

// What became of a training handed to AddTraining.
struct StoredTraining {
    bool added = false;            // false: a training with its uid was there already
    bool savedNewer = false;       // someone saved the patient's settings after it started
    long long settingsVersion = 0; // the saved settings' version now
};

// When someone saved a patient's settings while a training ran: the level the
// training reached goes over them (the training that finishes last wins), or
// they stay as they are (a training imported late).
enum class OnNewerSettings { TakeLevel, KeepThem };

enum class PatientListing { Active, WithArchived };

// Whether the history brings each training's settings text (long, and
// needed only by an export).
enum class HistorySettings { Without, With };

// How long an open waits for SQLite's integrity check before the database is
// used: until it ends (nothing given), or at most so long, the rest of the
// check running on beside the program (see PatientStore::LateDamage).
using CheckWait = std::optional<std::chrono::milliseconds>;
// What the program waits at its start: a small file is checked whole by then.
inline constexpr std::chrono::milliseconds kCheckWaitAtStart{50};

// The patients, their settings and their trainings, in one SQLite database
// (write-ahead log on). Names and texts only ever reach it as bound values.
// Every reason it gives (LastError, the notices of Open) is Polish, with the
// database's own text in parentheses.
class PatientStore {
public:
    // Opens the database, creating it (readable by its owner only) when
    // missing and bringing an older schema up to date in place. Says in
    // `notice` what it met:
    // - a damaged file: what is still readable in it is carried into a new
    //   database, which then takes its place, the damaged file set aside
    //   under a new name; a file set aside earlier and never salvaged is
    //   salvaged into the database now;
    // - rows whose patient or training is missing: given recovered ones;
    // - a file this program cannot write: opened read-only (ReadOnly()),
    //   from a copy in `privateFolder` (by default one below the user's
    //   state folder), where copies a killed program left are removed;
    // - a schema newer than this program knows, a locked file, one whose
    //   upgrade fails, or none that can be made: left untouched, and nothing
    //   is returned.
    static std::unique_ptr<PatientStore> Open(const std::filesystem::path& file, std::string& notice,
                                              const std::filesystem::path& privateFolder = {},
                                              CheckWait check = std::nullopt);
    // The database `url` names: an SQLite file as Open above, or a database
    // on a PostgreSQL server, whose schema is brought up to date by one
    // workstation at a time (`waiting` is told, in Polish, while another one
    // does it). The server keeps its data itself: nothing of the file's
    // salvage, integrity check or read-only copy applies to it.
    static std::unique_ptr<PatientStore> Open(const DatabaseUrl& url, std::string& notice,
                                              const std::function<void(const std::string&)>& waiting = {});
    ~PatientStore();
    PatientStore(const PatientStore&) = delete;
    PatientStore& operator=(const PatientStore&) = delete;

    // True when every write is refused: the file could only be read.
    bool ReadOnly() const { return readOnly_; }
    // The database file.
    const std::filesystem::path& File() const { return file_; }
    // The id this database keeps of itself (empty for a read-only file too
    // old to have one), which results kept outside it carry.
    const std::string& Identity() const { return identity_; }
    // True when results carrying `identity` belong here: its own, or that of
    // a damaged database whose rows were carried into it.
    bool Owns(const std::string& identity);

    // The patient's id, the patient being created when new; nothing when the
    // database refuses.
    std::optional<long long> Patient(const std::string& name);
    // The patient's id; nothing when there is none of that name.
    std::optional<long long> FindPatient(const std::string& name);
    // True when a patient has that id.
    bool HasPatient(long long patient);
    std::vector<std::string> PatientNames(PatientListing listing = PatientListing::Active);
    // False when the new name is empty or another patient's, or the database refuses.
    bool Rename(long long patient, const std::string& newName);
    // An archived patient keeps everything but leaves the list of active patients.
    bool SetArchived(long long patient, bool archived);
    bool IsArchived(long long patient);
    std::string Note(long long patient);
    bool SetNote(long long patient, const std::string& note);

    SettingPairs Settings(long long patient);
    // The version of the patient's saved settings: one up with every save.
    std::optional<long long> SettingsVersion(long long patient);
    // Saves the settings; their new version.
    std::optional<long long> SaveSettings(long long patient, const SettingPairs& settings);
    // The training's results, its answers, their pictures' thumbnails and
    // the settings it ended with, in one transaction: all are written or none.
    std::optional<StoredTraining> AddTraining(long long patient, const FinishedTraining& training,
                                              OnNewerSettings onNewer = OnNewerSettings::TakeLevel);
    // The patient's trainings in the order they started (of the period).
    std::vector<TrainingRow> History(long long patient, const DateRange& range = {},
                                     HistorySettings settings = HistorySettings::Without);
    // The settings text a training ended with.
    std::string SettingsText(long long training);
    // How many trainings the patient has and the row of the last one kept:
    // it changes with every training kept for him, by any program.
    std::pair<long long, long long> TrainingsMark(long long patient);
    // The answers of those trainings, in the same order.
    std::vector<StoredAnswer> Answers(long long patient, const DateRange& range = {});
    // The figures of the answers of those trainings (AnswerFigures), with
    // at most `missedItems` of the items missed.
    AnswerFigures Figures(long long patient, const DateRange& range, std::size_t missedItems);
    // Of them, only the items missed most.
    std::vector<MissedItem> MissedItems(long long patient, const DateRange& range, std::size_t missedItems);
    // Of them, the answers given and the right ones.
    Tally AnswersTally(long long patient, const DateRange& range);
    // The thumbnails kept for those of `names` that have one.
    std::map<std::string, std::string> Thumbnails(const std::vector<std::string>& names);
    // The patient's item sets (ItemSetTable): the items that have a role.
    std::vector<ItemRole> ItemRoles(long long patient);
    // Gives each listed item its role (None takes it away), all in one
    // transaction dated `at` (ISO 8601 local time; empty: now); the items
    // not listed keep theirs. Every change goes into the history. How many
    // items changed; nothing when the database refuses (nothing changed).
    std::optional<int> SetItemRoles(long long patient, const std::vector<std::pair<ItemKey, ItemSet>>& roles,
                                    const std::string& at = {});
    // Every change of the patient's roles, the oldest first.
    std::vector<ItemRoleChange> ItemRoleHistory(long long patient);
    // The patient's probes in the order they ran, numbered from 1, each with
    // its phase and its answers counted per set.
    std::vector<ProbeRow> Probes(long long patient);
    // The answers of those probes in the order given.
    std::vector<ProbeAnswer> ProbeAnswers(long long patient);
    // True when a training (not a probe) of the patient ran with a trained
    // set: the baseline is over.
    bool TrainedWithSet(long long patient);
    // When the first such training started (ISO 8601 local time): the
    // therapy's start on a probe plot.
    std::optional<std::string> TherapyStart(long long patient);
    // The session number the patient's next probe runs with: one above the
    // highest kept.
    int NextProbeSession(long long patient);
    // The therapy's last day (YYYY-MM-DD); the probes after it are
    // maintenance probes. Nothing: the therapy goes on.
    std::optional<std::string> TherapyEnd(long long patient);
    // False for a day not written YYYY-MM-DD, or when the database refuses.
    bool SetTherapyEnd(long long patient, const std::optional<std::string>& day);
    // The minutes a week the patient is to practise; nothing: none set.
    std::optional<int> WeeklyDoseTarget(long long patient);
    // False for minutes below 1, or when the database refuses.
    bool SetWeeklyDoseTarget(long long patient, std::optional<int> minutes);
    // The minutes practised week by week (probes left out), the weeks
    // without a training left out.
    std::vector<WeekDose> WeeklyDose(long long patient, const DateRange& range = {});
    // The wrong answers of the period's trainings and probes per item set,
    // by what the chosen picture was.
    ErrorRelations Errors(long long patient, const DateRange& range = {});
    // The standardised tests' results, by date.
    std::vector<StandardTest> StandardTests(long long patient);
    // The new test's id; nothing for an empty name, a day not written
    // YYYY-MM-DD, a maximum not above 0 or a score outside 0 to the
    // maximum (LastError says which), or when the database refuses.
    std::optional<long long> AddStandardTest(long long patient, const StandardTest& test);
    bool RemoveStandardTest(long long patient, long long test);
    // The last error the database reported.
    std::string LastError() const { return lastError_; }
    // Once, when the integrity check that went on after the open found damage:
    // what to tell the therapist (Polish). The file is then marked, so that
    // the next start checks it whole and carries what it holds into a new one.
    std::optional<std::string> LateDamage();

private:
    explicit PatientStore(QString connection);
    enum class State { Usable, ReadOnly, Damaged, Newer, Unusable };
    static std::unique_ptr<PatientStore> Connect(const QString& name, const QString& options, State& state,
                                                 CheckWait check = std::nullopt);
    static std::unique_ptr<PatientStore>
    OpenReadOnly(const std::filesystem::path& file, const std::filesystem::path& copies, std::string& notice);
    static bool CopyReadOnly(const std::filesystem::path& file, const std::filesystem::path& snapshot,
                             std::string& reason, std::string& identity);
    static std::unique_ptr<PatientStore> Replace(const std::filesystem::path& file, const std::string& reason,
                                                 std::string& notice);
    // What an open database that can be written still needs: its id, the
    // files set aside and never salvaged, rows without their patient.
    void Settle(std::string& notice);
    void SalvageLeftAside(std::string& notice);
    State Prepare(CheckWait check);
    State FirstRead();
    State CheckIntegrity(CheckWait check);
    // The state a refusal of the database leaves, its reason kept.
    State Refused(const QSqlError& error);
    bool InsertTraining(long long patient, const FinishedTraining& training, bool& added);
    bool InsertAnswers(const FinishedTraining& training, long long trainingId);
    bool InsertSettings(long long patient, const SettingPairs& settings);
    bool BumpSettingsVersion(long long patient, long long& version);
    bool SetPatientValue(long long patient, const char* column, const QVariant& value);
    // On a server, the patient's row locked to the end of the transaction, so
    // that two workstations never both write on one settings version; SQLite
    // locks the whole file for the transaction already.
    bool LockPatient(long long patient);
    // Runs `writes` in one transaction, rolled back when it fails.
    template <typename Writes> bool InTransaction(Writes writes);
    // What `read` (given the connection and an error to set) returns, the
    // error kept as the last.
    template <typename Read> auto Reading(Read read);
    bool Fail(const QSqlError& error);

    QString connection_;
    std::string lastError_;
    bool readOnly_ = false;
    std::filesystem::path file_;
    std::string identity_;
    std::filesystem::path snapshot_; // the read-only file's copy it reads from
    int snapshotLock_ = -1;          // held while the copy is in use
    std::unique_ptr<IntegrityCheck> check_;
    bool damageTold_ = false;
    std::unique_ptr<DatabaseConnection> server_; // the PostgreSQL connection, if on a server
};

// The history as CSV (RFC 4180, UTF-8, a header line, texts quoted, the
// patient's name first in every line); false with the reason (Polish) in
// `error` when the file cannot be written.
bool WriteHistoryCsv(const std::string& patient, const std::vector<TrainingRow>& rows,
                     const std::filesystem::path& file, std::string& error);
