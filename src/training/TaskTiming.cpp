#include "training/TaskTiming.h"

void TaskTiming::SetTempo(int tempo) {
    tempo_ = tempo;
    const auto t = static_cast<float>(tempo);
    nextTaskPause = 2.0F / t;
    picturesTime = 2.0F / t;
    presentationTime = 1.0F / t;
    recordingMargin = 1.0F / t;
    timeExpiredTime = 2.0F / t;
    answeredTime = 0.1F / t;
}

float TaskTiming::TaskReserve() const {
    return nextTaskPause + picturesTime + presentationTime + recordingMargin;
}

float TaskTiming::PresentationTime(bool presentationText) const {
    return picturesTime + (presentationText ? presentationTime : 0.0F);
}

float TaskTiming::TimeOutCost(bool presentationText, int responseLimitSeconds) const {
    return PresentationTime(presentationText) + static_cast<float>(responseLimitSeconds) + timeExpiredTime;
}
