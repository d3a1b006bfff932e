#include "training/TrainingDriver.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTicksPerSecond = 10;
constexpr float kOneTick = 0.1F;

int ToTicks(double seconds) {
    return static_cast<int>(std::lround(seconds * kTicksPerSecond));
}

float ToSeconds(int ticks) {
    return static_cast<float>(ticks) / static_cast<float>(kTicksPerSecond);
}

} // namespace

TrainingDriver::TrainingDriver(TTavelkorData& data, DriverTiming timing, DriverEvents events)
    : data_(data), timing_(timing), events_(std::move(events)) {}

double TrainingDriver::PresentationSeconds(const SngQuest& task) const {
    return stateTiming_.PresentationTime(task.showPresentationText != 0);
}

DrivenTraining TrainingDriver::Run(const ScriptedPatient& patient) {
    run_ = {};
    trainingTicksLeft_.reset();
    data_.ClearLevelRecords();
    data_.StartLevel();
    stateTiming_.SetTempo(std::clamp(data_.settings.tempo, 1, 3));
    SngQuest task;
    for (;;) {
        const int result = data_.NextTask(task);
        if (result == 0) {
            run_.end = TrainingEnd::NoTaskLeft;
            break;
        }
        if (!RunTask(patient, task, result)) {
            break;
        }
    }
    data_.FinishTraining();
    return run_;
}

bool TrainingDriver::RunTask(const ScriptedPatient& patient, SngQuest& task, int result) {
    ++run_.tasks;
    if (trainingTicksLeft_) {
        task.trainingLeft = ToSeconds(*trainingTicksLeft_);
    }
    if (events_.onTask) {
        events_.onTask(run_.tasks, task, result);
    }
    const int messageTicks = TakeLevelMessage();
    if (task.levelRecord == nullptr) {
        // A board that could not be completed: the window ends the training
        // as when no task is left.
        run_.end = TrainingEnd::NoLevelRecord;
        return false;
    }
    trainingTicksLeft_ = ToTicks(task.trainingLeft);
    if (TooLittleTimeLeft(task)) {
        EndTrainingTime(task);
        return false;
    }
    if (!Spend(task, messageTicks)) {
        EndTrainingTime(task);
        return false;
    }
    if (run_.answers == timing_.abortAfter) {
        Abort(task);
        return false;
    }
    Answer(patient, task);
    if (run_.answers == timing_.abortAfter) {
        Abort(task);
        return false;
    }
    return true;
}

int TrainingDriver::TakeLevelMessage() {
    if (!data_.settings.levelChangeInfo || data_.levelChangeMark == 0) {
        return 0;
    }
    data_.levelChangeMark = 0;
    return ToTicks(TaskTiming::messageTime);
}

bool TrainingDriver::TooLittleTimeLeft(const SngQuest& task) {
    return stateTiming_.TaskReserve() >= task.trainingLeft;
}

bool TrainingDriver::Spend(SngQuest& task, int ticks) {
    if (ticks == 0) {
        return true;
    }
    *trainingTicksLeft_ -= ticks;
    task.levelRecord->workTicks += ticks;
    task.trainingLeft = ToSeconds(*trainingTicksLeft_);
    return *trainingTicksLeft_ > 0;
}

void TrainingDriver::EndTrainingTime(SngQuest& task) {
    task.chosenPosition = -1;
    data_.currentLevel.endedBeforeTime = 0;
    Record(task, true);
    run_.end = TrainingEnd::TimeOver;
}

void TrainingDriver::Answer(const ScriptedPatient& patient, SngQuest& task) {
    const Response response = patient.respond(run_.tasks, task);
    ++run_.answers;
    if (response == Response::TimeOut) {
        Spend(task, ToTicks(stateTiming_.TimeOutCost(task.showPresentationText != 0, task.responseLimit)));
        if (events_.onAnswer) {
            events_.onAnswer(run_.tasks, 0, false, std::nullopt);
        }
        RecordTimeOut(task);
        return;
    }
    const float responseTime = AnswerInTime(patient, task, response);
    const double taskSeconds = PresentationSeconds(task) + responseTime;
    Spend(task, std::max(ToTicks(timing_.secondsPerTask), ToTicks(taskSeconds)));
    if (events_.onAnswer) {
        events_.onAnswer(run_.tasks, task.chosenPosition, task.IsCorrect(), responseTime);
    }
    Record(task, true);
}

float TrainingDriver::AnswerInTime(const ScriptedPatient& patient, SngQuest& task, Response response) {
    const double seconds = timing_.secondsPerTask - PresentationSeconds(task);
    const float limit = static_cast<float>(task.responseLimit);
    const float responseTime = std::min(std::max(static_cast<float>(seconds), kOneTick), limit);
    task.responseLeft = limit - responseTime;
    if (response == Response::Right) {
        task.chosenPosition = task.correctPosition;
    } else {
        task.chosenPosition =
            patient.wrongPosition ? patient.wrongPosition(task) : (task.correctPosition % 2) + 1;
    }
    return limit - task.responseLeft;
}

void TrainingDriver::RecordTimeOut(SngQuest& task) {
    task.chosenPosition = 0;
    task.responseLeft = 0.0F;
    Record(task, true);
    task.reactionTime = 0.0F;
    // When "MINĄŁ CZAS" has been shown the window clicks the correct picture:
    // the board moves on, and the mark keeps the click out of the counts.
    task.chosenPosition = task.correctPosition;
    task.timeoutClick = 1;
    Record(task, true);
    task.timeoutClick = 0;
}

void TrainingDriver::Abort(SngQuest& task) {
    task.aborted = 1;
    Record(task, false);
    run_.end = TrainingEnd::Aborted;
}

void TrainingDriver::Record(SngQuest& task, bool decides) {
    const std::size_t before = data_.levelRecords.size();
    data_.RecordAnswer(task);
    if (data_.levelRecords.size() > before && events_.onEpisode) {
        events_.onEpisode(data_.levelRecords.back(), decides ? data_.levelChangeMark : '\0');
    }
}
