#pragma once

#include "AnswerFigures.h"
#include "AnswerRow.h"
#include "programs/ProbeStatistics.h"

#include <compare>
#include <optional>
#include <string>
#include <vector>

// One item of a patient's content, named as the answer records and the
// answers export name it: its task type, category, level and text together.
struct ItemKey {
    int taskType = 0;
    int category = 0;
    int level = 0;
    std::string item; // UTF-8
    auto operator<=>(const ItemKey&) const = default;
};

// An item's role for a patient and when it got it.
struct ItemRole {
    ItemKey key;
    ItemSet set = ItemSet::None;
    std::string since; // ISO 8601 local time at which the item got this role
    bool operator==(const ItemRole&) const = default;
};

// One change of an item's role, as the history keeps it.
struct ItemRoleChange {
    ItemKey key;
    ItemSet from = ItemSet::None;
    ItemSet to = ItemSet::None;
    std::string at; // ISO 8601 local time
};

// Where a probe stands in the therapy: before the first training with a
// trained set, while the training goes on, after the day the therapy ended.
enum class ProbePhase { Baseline, Therapy, Maintenance };

// "baseline", "therapy", "maintenance".
const char* PhaseWord(ProbePhase phase);

// One probe with its answers counted per item set (answered: right, wrong or
// too late; a skipped or aborted task counts nothing).
struct ProbeRow {
    long long training = 0; // its row among the trainings
    int number = 0;         // 1, 2, … in the order the patient's probes ran
    int session = 0;        // the session number the module ran it with
    std::string date;       // ISO 8601 local time at which it started
    ProbePhase phase = ProbePhase::Baseline;
    Tally trained;
    Tally control;
    // The share of right answers (0 to 1) of the set; nothing when none of
    // its items was answered.
    std::optional<double> Share(ItemSet set) const;
};

// The probes' shares of one set phase by phase, for ProbeStatistics: a
// probe in which no item of the set was answered is left out.
ProbeSeries SeriesOf(const std::vector<ProbeRow>& probes, ItemSet set);

// How many of `probes` are baseline probes.
int BaselineCount(const std::vector<ProbeRow>& probes);

// One answer of a probe, as the probes' export writes it.
struct ProbeAnswer {
    int probe = 0; // ProbeRow::number
    ProbePhase phase = ProbePhase::Baseline;
    std::string date; // the probe's start, ISO 8601 local time
    ItemKey key;
    ItemSet set = ItemSet::None;
    AnswerOutcome outcome = AnswerOutcome::Right;
    int responseMs = -1; // -1: not timed
    ChosenRelation relation = ChosenRelation::None;
};

// A standardised test's result as the therapist enters it.
struct StandardTest {
    long long id = 0;      // its row; 0 for one not kept yet
    std::string name;      // UTF-8, e.g. a comprehension subtest's
    std::string date;      // YYYY-MM-DD
    double score = 0.0;    // e.g. 27
    double maxScore = 0.0; // e.g. 30
    bool operator==(const StandardTest&) const = default;
};

// The minutes practised in one week (Monday to Sunday): the trainings'
// work time, pauses and probes left out.
struct WeekDose {
    std::string monday; // YYYY-MM-DD
    double minutes = 0.0;
    int trainings = 0;
    bool operator==(const WeekDose&) const = default;
};

// The wrong answers (a picture chosen, not the right one) of one item set by
// what the chosen picture was.
struct RelationCounts {
    int related = 0;   // a picture of the item's own category
    int unrelated = 0; // of another category
    int unknown = 0;   // kept without the content's categories (before the sets, or a module without them)
    int Wrong() const { return related + unrelated + unknown; }
};

// The wrong answers of a period per item set.
struct ErrorRelations {
    RelationCounts trained;
    RelationCounts control;
    RelationCounts none; // items of neither set, and every answer kept before the sets
    const RelationCounts& Of(ItemSet set) const;
    RelationCounts& Of(ItemSet set);
};
