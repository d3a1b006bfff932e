#pragma once

#include "exercise/AnswerHandling.h"
#include "exercise/StateRules.h"
#include "exercise/TrainingState.h"

// How a probe runs on the exercise screen where it differs from a training.
// A probe measures: it tells the patient nothing of his answers (no word, no
// recording, no coloured frame, no running count of right and wrong answers,
// no summary in a pause), and after an answer or a time-out it goes on to
// the next task at once. Its tasks bring no replays of their own (the data
// module gives them none), so only the first presentation's repeat is
// heard. The rest (presentation, response time, pause, skip, Esc) is the
// training's.
class ProbeRules {
public:
    explicit ProbeRules(bool probe = false) : probe_(probe) {}

    bool Probe() const { return probe_; }
    // What follows `state` once its time is up (StateRules::WhenTimeUp); in
    // a probe an answer is followed by the next task.
    StateStep WhenTimeUp(TrainingState state, bool correct, bool detection) const;
    // The feedback on `outcome` (AnswerHandling::FeedbackOn); none in a probe.
    Feedback FeedbackOn(AnswerOutcome outcome, bool visual, bool auditory) const;
    // A time-out is told (its message, frames and recording) before the
    // board moves on.
    bool TellsTimeOut() const { return !probe_; }
    // The control bar counts the right and wrong answers, and a pause shows
    // the summary of the training so far.
    bool ShowsCounts() const { return !probe_; }

private:
    bool probe_;
};
