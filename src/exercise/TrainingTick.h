#pragma once

#include "exercise/TrainingState.h"

class SngQuest;

// What one tick of the exercise window's timer leads to.
enum class TickOutcome {
    Counted,          // the state goes on
    StateTimeUp,      // the state's time is up: StateRules::WhenTimeUp says what follows
    Paused,           // counted as pause time, and nothing else
    TimedOut,         // the response time ran out while the answer was awaited
    NoLevelRecord,    // the task copy has no level record: the training ends
    TrainingTimeOver, // the training time ran out between two tasks
};

// The tick of the training, every 100 ms while the window's `Timer` runs. All
// times are counted in steps of 0.1 s, single precision, never measured: a
// tick counts into the task's response, reaction and training times, the
// level record's work or pause ticks and the time left in the state, and
// says what ends it. It only counts and decides; the window acts on the
// outcome.
namespace TrainingTick {

constexpr int kIntervalMs = 100;
constexpr float kSeconds = 0.1F; // one tick, the single-precision value of 0.1

// One tick in `state` (`savedState`: the state a pause interrupted).
TickOutcome Count(TrainingState state, TrainingState savedState, SngQuest& task, float& stateTime);

} // namespace TrainingTick
