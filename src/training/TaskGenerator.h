#pragma once

#include "taskmodel/SngQuest.h"
#include "training/ItemSets.h"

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
//
// With a patient's item sets only the trained items are targets (without
// trained items any but a control item): a level without one takes the
// nearest level of the topic that has some, and a board is filled with the
// trained items first, then with items of neither set, and with a control
// item only where nothing else fills it. The pictures of a board that are no
// target stand on it unasked.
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
        const ItemSets* itemSets = nullptr; // null: no item sets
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

    // A probe's task: the item the level record addresses, on a board of
    // its level's run that is never asked (as many pictures as the run
    // holds, up to the board's size), filled with items of neither set
    // first, then with trained items and last with control items. Stored
    // boards are neither used nor changed.
    int ProbeTask(SngQuest& task);

    // The topic the level record addresses; null when out of range.
    const QuestTopic* Topic() const { return topic_; }

private:
    struct Scan {
        bool valid = false; // some candidate meets every board rule
        bool fresh = false; // some such candidate is not yet used in the episode
    };
    // Which items a board with item sets takes first (the lowest rank).
    enum class Preference { Training, Probe };

    int Size() const { return static_cast<int>(topic_->size()); }
    int RunEnd() const;
    bool IsUsed(int index) const;
    bool OnBoard(int index) const;
    const AnsiString& Picture(int index) const;
    bool PictureTaken(int index) const;

    void ComputeRun(int level);
    bool ChooseFirstItem();
    bool AdoptStoredBoard(SngQuest& task);
    int BuildBoard(SngQuest& task);
    bool AddDrawnDistractor(SngQuest& task, int span);
    Scan ScanCandidates() const;
    bool Rejected(int candidate, Scan scan) const;
    void AddDistractor(int candidate, SngQuest& task);
    void FillWorkingMembers(SngQuest& task);

    // --- With item sets ---
    bool Target(int index) const;
    // Where the level in use has no target: the nearest level that has one.
    void MoveToTargetLevel();
    // The first and one past the last index the targets are taken from.
    int TargetsBegin() const;
    int TargetsEnd() const;
    // The targets not used yet in the episode (all with `freshOnly` false).
    std::vector<int> Targets(bool freshOnly) const;
    void TakeTarget(const std::vector<int>& targets);
    // Some picture of the board not asked yet is a target.
    bool TargetLeftOnBoard(const SngQuest& task) const;
    // A picture of a stored board not asked yet is a control item's.
    bool ShowsControlItem(const SngQuest& task, const std::vector<std::int32_t>& boardItems) const;
    // The next distractor of a board: false when no item is left for it.
    bool AddRankedDistractor(SngQuest& task, Preference preference);
    int Rank(int index, Preference preference) const;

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
    // The roles of the topic's items; null without item sets.
    const std::vector<ItemRole>* roles_ = nullptr;
    bool anyTrained_ = false;
};
