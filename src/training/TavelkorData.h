#pragma once

#include "content/ResDatFile.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "taskmodel/AnswerRecord.h"
#include "taskmodel/ModuleIdentity.h"
#include "taskmodel/SngQuest.h"
#include "taskmodel/TrainingLevel.h"
#include "taskmodel/TrnResults.h"
#include "training/ItemSets.h"
#include "training/ItemSetsReport.h"
#include "training/ProbeRun.h"
#include "training/SettingsLink.h"
#include "training/TaskGenerator.h"
#include "training/TavelkorSettings.h"
#include "training/TrainingRandom.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class AnswerReport;
class LevelLogic;
class TTavelkorPanelForm;

// The module's data module: it owns the resource container, the content tables
// built from its content text, and the state of the training in progress.
// Task generation and level adaptation work on the parts of that state it
// hands them. Create it with MakeComponent, so that DataCreate (its OnCreate)
// loads the content once the constructor has finished.
class TTavelkorData : public TDataModule, public SettingsLink {
public:
    // A container named by its own path rather than by the host's folder.
    struct ContainerFile {
        std::filesystem::path path;
    };

    // Opens containerFolder / "kvr_Tavelkor.dat" (the host's folder, or the
    // installed data folder when the container is not beside the host), seeds
    // the random generator from the clock and sets up the log; openError is -1
    // when the container could not be opened.
    TTavelkorData(TComponent* owner, const std::filesystem::path& containerFolder);
    // The streaming constructor: opens "kvr_Tavelkor.dat" in the current
    // directory and leaves the log alone. The module itself never uses it.
    explicit TTavelkorData(TComponent* owner);
    // Opens the given container file and sets up the log as the first
    // constructor does; for tools that run the module on any container.
    TTavelkorData(TComponent* owner, const ContainerFile& file);
    ~TTavelkorData() override;

    // Loads the content and checks the resources, unless the container failed.
    void DataCreate(TComponent* sender);
    // 0, or 1 when the container has no content text.
    int LoadContent();
    // Writes the missing-resources list to the log as one entry.
    void CheckResources();
    // At training start: forgets the finished level episodes and the last
    // level decision, and numbers the training for the answer records. A
    // probe asked for (SetItemSets) is this training.
    void ClearLevelRecords();

    // Takes a patient's item sets for the trainings that follow: the roles
    // `named` gives the items of the content replace the roles before (none
    // named: no item sets, the trainings as without them). With
    // `probeSession` above 0 the next training is the probe of that number.
    // When an entry is refused, or a probe is asked for with neither set
    // holding an item, nothing changes. The report lists the content's items
    // with their roles as they now are (with their pictures' bytes when
    // `withPictures`), what was refused, and the levels whose trained items
    // cannot fill a board of the settings window's size.
    ItemSetsReport SetItemSets(const std::vector<NamedRole>& named, int probeSession, bool withPictures);
    const ItemSets& CurrentItemSets() const { return itemSets_; }
    // The session of the probe this training is; 0 for a training.
    int ProbeSession() const { return probe_ ? probe_->Session() : 0; }

    // The training operations, called by the exercise window.
    // Starts a level episode from the settings (ReadSettings) with fresh counters.
    void StartLevel();
    // Fills the window's task copy with the next task: 1 a task, 0 no further
    // task, -1 no such topic or a board that could not be completed (-10 once
    // the episode counts a correct answer).
    int NextTask(SngQuest& task);
    // Counts the answer in the task copy and moves on; closes the episode when
    // its run is used up, decides the level and starts the next episode. 0
    // after an abort, -1 when the current indices address no item, else 1.
    // A time-out (chosenPosition 0) is one answer: timeExpired and total + 1,
    // no response time. The click the window makes on the correct picture
    // after it is marked with task.timeoutClick: it moves the board on (the
    // selection step runs again, and the end of the run may close the
    // episode the time-out was counted in) but counts nothing; after a
    // time-out that closed its episode it does nothing at all.
    // With an answer callback set, the first call for a task also hands the
    // host its answer record: right, wrong, a time-out, or aborted (Esc, or
    // the training time ran out, while the task waited for its answer).
    int RecordAnswer(SngQuest& task);
    // The therapist skips the task: its answer record says so, and the click
    // on the correct picture that moves the board on makes none (and in a
    // probe counts nothing).
    void RecordSkip(const SngQuest& task);
    // The answered task is presented again (a replay of its result after a
    // wrong answer, "analiza"): the answer given then is counted again, so it
    // has an answer record of its own.
    void AskAgain() { answerDue_ = true; }
    // The level decision on the current level record, written back into the
    // settings window: 1 when a new episode can follow, 0 when the training
    // cannot go on. An episode without a single answer decides nothing: no
    // mark, nothing written back, the level stays (1).
    int DecideLevel();
    // Brings the settings window's edits into their up-downs' ranges and
    // copies its controls into `settings`, with one log entry. Without a
    // settings window only the levels of the copy are brought into range.
    void ReadSettings() override;
    // Writes `settings` back into the settings window (nothing without one).
    void WriteSettings() override;
    // The settings copy, for reading.
    const TavelkorSettings& Settings() const { return settings; }
    // The tempo chosen in the exercise window's tempo dialog, kept in the
    // settings copy (and written back into the window at the next level change).
    void SetTempo(int tempo) { settings.tempo = tempo; }
    // Sums the level records into the host's results record, logs them and
    // calls the results callback.
    void FinishTraining();
    // The totals so far, the episode in progress included.
    void GetResults(TRN_RESULTS& results);
    // Only the time figures of GetResults.
    void GetTimeFigures(TRN_RESULTS& results);
    // The planned training time, at most one hour.
    TDateTime TrainingTimeLimit();

    // The settings text of the settings window's panel; "" without a window.
    AnsiString SettingsText() const;

    // Reseeds the one generator; for tests, which need repeatable draws.
    void Seed(std::uint32_t seed);
    // A uniformly distributed non-negative integer modulo n; 0 when n < 1.
    int RandomBelow(int n);

    // Declared in the order that makes destruction release the picture list,
    // the container, the level records, the current level and the content
    // tables, in this order.
    std::vector<QuestSet> questSets;
    TrainingLevel currentLevel;
    std::vector<TrainingLevel> levelRecords;
    RESDATFILE container;
    std::vector<AnsiString> pictureList;
    TavelkorSettings settings; // the settings copy, taken at every level start
    // The item lists of the boards stored in content items.
    TaskGenerator::StoredBoards storedBoardItems;

    // The settings window whose controls are the settings, read at each level
    // start. The host hands it over once it has created the window; the data
    // module never looks it up.
    TTavelkorPanelForm* settingsWindow = nullptr;

    ResultsCallback resultsCallback = nullptr;
    AnswerCallback answerCallback = nullptr; // null: no answer records are made
    std::int32_t openError = 0;              // 0 ready, -1 container not opened, 1 content text not loaded
    std::int32_t exerParam1 = 0;
    std::int32_t exerParam2 = 0;
    char levelChangeMark = 0; // 'C', 'N' or 'P' after a level change; 0 none

private:
    TTavelkorData(TComponent* owner, const std::filesystem::path& containerPath, bool withLog);

    // The generator and the level logic on the state of this training.
    TaskGenerator Generator();
    TaskGenerator::Tables Tables();
    LevelLogic Logic();
    // The number of pictures on a board as the settings window has it now.
    int BoardSize() const;
    int TrainingTask(SngQuest& task);

    // What became of the task whose answer is due; nothing when its answer
    // was recorded already or the call is the click after a time-out.
    std::optional<ANSWER_OUTCOME> AnswerOutcome(const SngQuest& task) const;
    // The record of the answer due, when there is an outcome and a callback
    // to hand it to; the answer is due no longer once there is an outcome.
    std::unique_ptr<AnswerReport> TakeAnswerReport(const SngQuest& task,
                                                   std::optional<ANSWER_OUTCOME> outcome);
    std::unique_ptr<AnswerReport> MakeAnswerReport(const SngQuest& task, ANSWER_OUTCOME outcome);

    TrainingRandom random_;
    int trainingNumber_ = 0; // since the data module was made
    TDateTime trainingStart_;
    bool answerDue_ = false; // the task handed out waits for its answer
    int replaysBefore_ = 0;  // the level's replays at the task's last answer record (or its start)
    ItemSets itemSets_;
    int probeRequest_ = 0;          // the probe the next training is; 0 none
    std::optional<ProbeRun> probe_; // the probe this training is
};
