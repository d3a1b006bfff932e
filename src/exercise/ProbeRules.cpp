#include "exercise/ProbeRules.h"

StateStep ProbeRules::WhenTimeUp(TrainingState state, bool correct, bool detection) const {
    if (probe_ && state == TrainingState::stAnswered) {
        return StateStep::NextTask;
    }
    return StateRules::WhenTimeUp(state, correct, detection);
}

Feedback ProbeRules::FeedbackOn(AnswerOutcome outcome, bool visual, bool auditory) const {
    return probe_ ? Feedback{} : AnswerHandling::FeedbackOn(outcome, visual, auditory);
}
