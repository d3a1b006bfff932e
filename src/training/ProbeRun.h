#pragma once

#include "training/ItemSets.h"
#include "training/TaskGenerator.h"
#include "training/TrainingRandom.h"

#include <cstddef>
#include <vector>

class SngQuest;
struct TavelkorSettings;
struct TrainingLevel;

// A probe: a training with rules of its own, which measures rather than
// trains. Every item of the trained and control sets is asked once, in an
// order the session's number fixes, each on a board of its own level's run
// (SngQuest's board, never asked beyond its target). The answers are counted
// in one level record and nothing is decided: no level changes, and the
// settings window is never written. A task has no replays of its own, the
// response time is the settings', and the training time never ends a probe.
// The boards are drawn from a generator of the probe's own, so a session's
// probe is the same whenever it runs.
class ProbeRun {
public:
    ProbeRun(int session, std::vector<ItemAddress> items);

    int Session() const { return session_; }
    // The items in the order they are asked.
    const std::vector<ItemAddress>& Order() const { return order_; }

    // At the start of the probe, once its level record is set up from the
    // settings: no replays beyond the first presentation's repeat, and time
    // for every item.
    void Start(TrainingLevel& level) const;
    // The next item into `task`, shown as a training of its set at its level
    // shows it: the settings copy takes the item's set, category and level
    // (the settings window is not written). 1 a task, 0 none left.
    int NextTask(SngQuest& task, TaskGenerator::Tables tables, TrainingLevel& level,
                 TavelkorSettings& settings);
    // Counts the answer and moves on to the next item; the last one closes
    // the level record into `records`. The click that follows a time-out
    // counts nothing, and the answer a skip makes (after SkipNext) moves on
    // without counting. 0 after an abort, else 1.
    int RecordAnswer(SngQuest& task, TrainingLevel& level, std::vector<TrainingLevel>& records);
    // The therapist skips the task: the answer recorded next counts nothing.
    void SkipNext() { skipping_ = true; }

private:
    void Close(TrainingLevel& level, std::vector<TrainingLevel>& records) const;

    int session_;
    std::vector<ItemAddress> order_;
    std::size_t next_ = 0;
    TrainingRandom random_;
    bool skipping_ = false;
};
