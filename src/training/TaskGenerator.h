#pragma once

#include "taskmodel/SngQuest.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TrainingRandom;
struct TavelkorSettings;
struct TrainingLevel;

// Chooses the tasks of a level episode from the content tables: the run of
// items of the level in use, a board of pictures around every item of kind 1
// or 2, and what follows each answer. It works on the level record and the
// tables it is handed and draws from the random source it is handed; the
// settings copy only tells it the set and the start level. Made for one call.
class TaskGenerator {
public:
    // The content indices of the distractors of every board stored in a
    // content item, by task type, category and item index: a stored board is
    // continued only together with its own list.
    using StoredBoards = std::map<std::array<std::int32_t, 3>, std::vector<std::int32_t>>;

    // What the generator works on; its caller owns all of it. A board that
    // stays on the screen is stored in the item of its next target, so the
    // tables change as the episode goes on.
    struct Tables {
        std::vector<QuestSet>& questSets;
        StoredBoards& storedBoards;
    };

    // Results of NextTask.
    static constexpr int kTask = 1;
    static constexpr int kNoTask = 0;
    static constexpr int kFailed = -1;              // no such topic, or a board could not be completed
    static constexpr int kFailedAfterCorrect = -10; // a board could not be completed, correct answers counted

    TaskGenerator(Tables tables, TrainingLevel& level, const TavelkorSettings& settings,
                  TrainingRandom& random);

    // Overwrites `task` with the next task of the episode.
    int NextTask(SngQuest& task);
    // Moves on after an answer to `task` was counted and its item appended to
    // the episode's used items: on the board, to the item's continuation, or to
    // a fresh item of the run (the run's end when it is used up).
    void SelectNext(SngQuest& task);

    // The topic the level record addresses; null when out of range.
    const QuestTopic* Topic() const { return topic_; }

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

    Tables tables_;
    TrainingLevel& level_;
    const TavelkorSettings& settings_;
    TrainingRandom& random_;
    QuestTopic* topic_; // null when the level record addresses no topic
};
