#pragma once

#include "taskmodel/SngQuest.h"

class TTavelkorData;
struct TrainingLevel;

// Chooses the tasks of a level episode from the data module's content tables:
// the run of items of the level in use, a board of pictures around every item
// of kind 1 or 2, and what follows each answer. Made for one call.
class TaskGenerator {
public:
    // Results of NextTask.
    static constexpr int kTask = 1;
    static constexpr int kNoTask = 0;
    static constexpr int kFailed = -1;              // no such topic, or a board could not be completed
    static constexpr int kFailedAfterCorrect = -10; // a board could not be completed, correct answers counted

    explicit TaskGenerator(TTavelkorData& data);

    // Overwrites `task` with the next task of the episode.
    int NextTask(SngQuest& task);
    // Moves on after an answer to `task` was counted and its item appended to
    // the episode's used items: on the board, to the item's continuation, or to
    // a fresh item of the run (the run's end when it is used up).
    void SelectNext(SngQuest& task);

    // The topic the current level record addresses; null when out of range.
    static QuestTopic* CurrentTopic(TTavelkorData& data);

private:
    struct Scan {
        bool valid = false; // some candidate meets every board rule
        bool fresh = false; // some such candidate is not yet used in the episode
    };

    int Size() const { return static_cast<int>(topic_->size()); }
    int RunEnd() const;
    bool IsUsed(int index) const;
    bool OnBoard(int index) const;
    const AnsiString& Picture(int index) const;
    bool PictureTaken(int index) const;

    void ComputeRun();
    bool ChooseFirstItem();
    bool AdoptStoredBoard(SngQuest& task);
    int BuildBoard(SngQuest& task);
    Scan ScanCandidates() const;
    bool Rejected(int candidate, Scan scan) const;
    void AddDistractor(int candidate, SngQuest& task);
    void FillWorkingMembers(SngQuest& task);

    void ContinueBoard(SngQuest& task);
    void StoreBoard(int index, const SngQuest& task, int slot);
    void RemoveBoard(int index);
    void ChooseNextItem();
    int FreshCount() const;
    void PickFreshItem(int fresh);

    TTavelkorData& data_;
    TrainingLevel& level_;
    QuestTopic* topic_ = nullptr;
};
