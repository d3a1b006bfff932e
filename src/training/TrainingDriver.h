#pragma once

#include "training/TaskTiming.h"
#include "training/TavelkorData.h"

#include <functional>
#include <optional>

// What a scripted patient does with a task.
enum class Response { Right, Wrong, TimeOut };

// The patient that stands in for the person in front of the exercise window.
struct ScriptedPatient {
    // The response to the n-th task (1-based) of the training.
    std::function<Response(int taskNumber, const SngQuest& task)> respond;
    // The 1-based position a wrong answer points at; without it the driver
    // takes the first other slot.
    std::function<int(const SngQuest& task)> wrongPosition;
};

// How the simulated window spends its time.
struct DriverTiming {
    // Training time an answered task takes, feedback included, but never less
    // than its presentation and the response. A time-out takes what the
    // window spends on it: the presentation, the whole response limit and
    // the time-expired message.
    double secondsPerTask = 5.0;
    int abortAfter = -1; // Esc after this many answers (0: on the first task); -1 never
};

// What the driver reports while it runs. Every member may be left empty.
struct DriverEvents {
    // After every NextTask that gave a task (result other than 0), with its result.
    std::function<void(int taskNumber, const SngQuest& task, int result)> onTask;
    // When an answer is about to be recorded: the 1-based position chosen (0
    // for a time-out, after which the window's click on the correct picture
    // is recorded too, counting nothing) and the response time the data
    // module counts (none for a time-out).
    std::function<void(int taskNumber, int chosen, bool correct, std::optional<float> responseTime)> onAnswer;
    // Every time RecordAnswer closed an episode, with the record kept for the
    // results and the level decision taken on it (0 when none was taken).
    std::function<void(const TrainingLevel& record, char mark)> onEpisode;
};

enum class TrainingEnd { NoTaskLeft, TimeOver, Aborted, NoLevelRecord };

struct DrivenTraining {
    int tasks = 0;   // NextTask results other than 0
    int answers = 0; // answers and time-outs recorded
    TrainingEnd end = TrainingEnd::NoTaskLeft;
};

// Runs one training through the data module the way the exercise window
// does: ClearLevelRecords and StartLevel, then NextTask and RecordAnswer until
// no task is left, the training time is over or the patient presses Esc, then
// FinishTraining as the window's close does. It keeps the window's rules that
// touch the data module: any NextTask result other than 0 is a task; a task
// copy without a level record ends the training unanswered; a task is not
// started when less training time is left than the tempo needs for one; a
// time-out is followed by the click on the correct picture, recorded with
// the task's timeoutClick mark so that it counts nothing; the level message,
// when shown, clears the mark and lasts 8 s.
class TrainingDriver {
public:
    TrainingDriver(TTavelkorData& data, DriverTiming timing, DriverEvents events = {});

    DrivenTraining Run(const ScriptedPatient& patient);

private:
    // One task from NextTask on; false when the training ends with it.
    bool RunTask(const ScriptedPatient& patient, SngQuest& task, int result);
    // The level message the window shows before a task, in 0.1 s ticks (0
    // when none is shown); showing it clears the mark.
    int TakeLevelMessage();
    // The window's check before a task: less time left than a task needs.
    bool TooLittleTimeLeft(const SngQuest& task);
    // Spends `ticks` of training time on the clock and the level record;
    // false when it used the training time up.
    bool Spend(SngQuest& task, int ticks);
    // The end of the training time: recorded with no position.
    void EndTrainingTime(SngQuest& task);
    void Answer(const ScriptedPatient& patient, SngQuest& task);
    float AnswerInTime(const ScriptedPatient& patient, SngQuest& task, Response response);
    void RecordTimeOut(SngQuest& task);
    void Abort(SngQuest& task);
    // RecordAnswer, reporting the episode it may close.
    void Record(SngQuest& task, bool decides);
    // From the task's first picture to the moment its answer is awaited.
    double PresentationSeconds(const SngQuest& task) const;

    TTavelkorData& data_;
    DriverTiming timing_;
    DriverEvents events_;
    DrivenTraining run_;
    TaskTiming stateTiming_;               // the window's, at the tempo of the settings
    std::optional<int> trainingTicksLeft_; // carried from task to task, in 0.1 s
};
