#include "exercise/StateRules.h"

#include "exercise/TrainingTick.h"
#include "taskmodel/SngQuest.h"

#include <algorithm>
#include <cmath>

using enum TrainingState;

namespace {

// A feedback recording lengthens its state by its whole seconds, the fraction dropped.
float AtLeastWholeSeconds(float minimum, double recordingSeconds) {
    return std::max(minimum, std::trunc(static_cast<float>(recordingSeconds)));
}

} // namespace

std::optional<float> StateRules::Duration(TrainingState entered, const DurationFacts& facts) const {
    switch (entered) {
    case stInstruction:
        return TaskTiming::instructionTime;
    case stNextTask:
        return facts.afterInstruction || facts.quickSwap ? TrainingTick::kSeconds : timing_.nextTaskPause;
    case stPictures:
        return timing_.picturesTime;
    case stPresentation:
        return facts.presentationText ? timing_.presentationTime : 0.0F;
    case stRecording:
        return 0.0F; // its recordings play synchronously: the state ends at the next tick
    case stAnswered:
        return timing_.answeredTime;
    case stTimeExpired:
        return AtLeastWholeSeconds(timing_.timeExpiredTime, facts.recordingSeconds);
    case stWrong:
        return AtLeastWholeSeconds(TaskTiming::wrongTime, facts.recordingSeconds);
    case stResult:
        // After a wrong answer the task's recording plays again, whole, before the result time.
        return facts.correct ? AtLeastWholeSeconds(TaskTiming::resultTime, facts.recordingSeconds)
                             : static_cast<float>(facts.recordingSeconds) + TaskTiming::resultTime;
    case stEnd:
        return TaskTiming::messageTime;
    case stAnswer:
    case stPause:
    case stNone:
        break;
    }
    return std::nullopt;
}

bool StateRules::TooLittleTimeLeft(float trainingLeft) const {
    return timing_.TaskReserve() >= trainingLeft;
}

StateStep StateRules::WhenTimeUp(TrainingState state, bool correct, bool detection) {
    switch (state) {
    case stInstruction:
        return StateStep::FirstTask;
    case stNextTask:
        return StateStep::Pictures;
    case stPictures:
        return StateStep::Presentation;
    case stPresentation:
        return StateStep::Recording;
    case stRecording:
        return StateStep::Answer;
    case stAnswer:
        // The state's time stays at or below 0, so the check runs on every tick.
        return StateStep::ReplayCheck;
    case stTimeExpired:
        return StateStep::AfterTimeOut;
    case stAnswered:
        return correct ? StateStep::Result : StateStep::Wrong;
    case stWrong:
        return detection ? StateStep::NextTask : StateStep::Result;
    case stResult:
        return StateStep::NextTask;
    case stEnd:
        return StateStep::Close;
    case stPause:
    case stNone:
        break;
    }
    return StateStep::None;
}

StateStep StateRules::Resumed(TrainingState saved) {
    switch (saved) {
    case stInstruction:
        return StateStep::Instruction;
    case stPictures:
        return StateStep::Pictures;
    case stPresentation:
    case stRecording:
        return StateStep::Presentation;
    case stAnswer:
        return StateStep::Answer;
    case stTimeExpired:
        return StateStep::TimeExpired;
    case stWrong:
        return StateStep::Wrong;
    case stResult:
        return StateStep::Result;
    default:
        return StateStep::NextTask;
    }
}

bool StateRules::QuickSwap(bool rowBoard, const std::vector<bool>& askedMarks, bool firstSlotShown) {
    const bool anyAsked = std::find(askedMarks.begin(), askedMarks.end(), true) != askedMarks.end();
    return !rowBoard && (anyAsked || firstSlotShown);
}

bool StateRules::ShowsTask(TrainingState state) {
    switch (state) {
    case stPictures:
    case stPresentation:
    case stRecording:
    case stAnswer:
        return true;
    default:
        return Answered(state);
    }
}

bool StateRules::Answered(TrainingState state) {
    return state == stAnswered || state == stWrong || state == stTimeExpired || state == stResult;
}

PresentationShown StateRules::Presentation(int kind, TrainingState state) {
    using Box = PresentationShown::Box;
    const bool presenting = state == stPresentation;
    const bool answering = state == stAnswer;
    switch (kind) {
    case 1: // a word: its presentation stays through the other states
        return {presenting || answering ? Box::AsMarked : Box::Kept, true, false};
    case 2: // a definition
        return {presenting || answering ? Box::AsMarked : Box::Hidden, !presenting, false};
    case 3: // a choice of two asks its question once the answer is awaited
        if (presenting || answering) {
            return {Box::AsMarked, false, answering};
        }
        return {Box::Hidden, true, false};
    default:
        return {presenting || answering ? Box::AsMarked : Box::Hidden, true, false};
    }
}

AnsiString StateRules::LevelMessage(char mark) {
    switch (mark) {
    case 'C':
        return "Proszę poćwiczyć podobne zadania."_a;
    case 'N':
        return "Następne zadania będą trudniejsze."_a;
    case 'P':
        return "Następne zadania będą łatwiejsze."_a;
    default:
        return AnsiString();
    }
}

ReplayDone StateRules::Replay(TrainingState state, SngQuest& task) {
    const bool inResult = state == stResult;
    if (task.extraPresentations <= 0 && !inResult) {
        return {};
    }
    if (!inResult) {
        --task.extraPresentations;
    }
    ++task.replayCount;
    if (state == stAnswer) {
        task.responseLeft = static_cast<float>(task.responseLimit);
    }
    return {true, task.extraPresentations <= 0 && !inResult};
}

bool StateRules::AutomaticReplayDue(SngQuest& task, int delaySeconds, bool repeatOn) {
    if (task.reactionTime <= static_cast<float>(delaySeconds)) {
        return false;
    }
    const bool due = repeatOn && task.repeatPending != 0;
    task.repeatPending = 0;
    return due;
}
