#include "exercise/TrainingTick.h"

#include "taskmodel/SngQuest.h"
#include "taskmodel/TrainingLevel.h"

using enum TrainingState;

namespace TrainingTick {

TickOutcome Count(TrainingState state, TrainingState savedState, SngQuest& task, float& stateTime) {
    if (state == stAnswer) {
        task.responseLeft -= kSeconds;
        task.reactionTime += kSeconds;
        if (task.responseLeft <= 0.0F) {
            return TickOutcome::TimedOut;
        }
    }
    if (state == stPause) {
        if (task.levelRecord != nullptr) {
            ++task.levelRecord->pauseTicks;
            return TickOutcome::Paused;
        }
        // Before the first task no episode has begun: such a pause counts nowhere.
        return savedState == stInstruction ? TickOutcome::Paused : TickOutcome::NoLevelRecord;
    }
    // The instruction takes none of the training time.
    if (state != stInstruction) {
        task.trainingLeft -= kSeconds;
        if (task.levelRecord != nullptr) {
            ++task.levelRecord->workTicks;
        } else if (state != stEnd) {
            return TickOutcome::NoLevelRecord;
        }
    }
    if (task.trainingLeft <= 0.0F && state == stNextTask) {
        return TickOutcome::TrainingTimeOver;
    }
    stateTime -= kSeconds;
    return stateTime <= 0.0F ? TickOutcome::StateTimeUp : TickOutcome::Counted;
}

} // namespace TrainingTick
