#pragma once

#include "exercise/TrainingState.h"
#include "platform/core/AnsiString.h"
#include "training/TaskTiming.h"

#include <optional>
#include <vector>

class SngQuest;

// What the window does next, once a state's time is up or a pause is over.
enum class StateStep {
    None,
    FirstTask, // the instruction is over: the first task, with the whole training time
    NextTask,
    Instruction,
    Pictures,
    Presentation,
    Recording,
    Answer,
    ReplayCheck, // the answer is still awaited: the automatic replay may be due
    TimeExpired,
    AfterTimeOut, // the time-out's message is over: the board moves on to the next task
    Wrong,
    Result,
    Close,
};

// What the duration of an entered state depends on besides the tempo.
struct DurationFacts {
    bool afterInstruction = false; // stNextTask: its task is the first
    bool quickSwap = false;        // stNextTask: the board stays, only its pictures change
    bool presentationText = false; // stPresentation: the task shows its presentation text
    bool correct = false;          // stResult: the answer was right
    // The length of the recording that may lengthen the state: the feedback's
    // (stTimeExpired, stWrong, stResult after a right answer), or the task's
    // recording played again in stResult after a wrong one.
    double recordingSeconds = 0.0;
};

// How a state shows the task's presentation: the presentation lines and
// their box, and the main label.
struct PresentationShown {
    enum class Box {
        Kept,     // as it was
        AsMarked, // as the task's presentation mark says
        Hidden,
    };
    Box box = Box::Kept;
    bool hideMainLabel = false;
    // The question in writing under the presentation, and aloud (a choice of two).
    bool spokenQuestion = false;
};

// What a replay did.
struct ReplayDone {
    bool replays = false;   // the task is presented again
    bool switchOff = false; // no further replay is allowed
};

// The states of a training as rules: what each state lasts once entered,
// what follows it when its time is up or a pause of it ends, what it shows of
// the presentation, when a next task may start, and the replays that lead
// back into the presentation. It decides with no control at hand; the window
// enters the states and shows them.
class StateRules {
public:
    explicit StateRules(int tempo = 1) : timing_(tempo) {}

    // The tempo-dependent durations follow the tempo (1 slow, 2 normal, 3 fast).
    void SetTempo(int tempo) { timing_.SetTempo(tempo); }
    const TaskTiming& Timing() const { return timing_; }

    // Seconds the state lasts once entered; none for the states that keep the
    // time they have (stAnswer, stPause, stNone).
    std::optional<float> Duration(TrainingState entered, const DurationFacts& facts) const;
    // Less training time is left than a task needs: the next one is not shown.
    bool TooLittleTimeLeft(float trainingLeft) const;

    // What follows `state` once its time is up (`correct`: the answer in the
    // task copy is right; `detection`: the error information "detekcja").
    static StateStep WhenTimeUp(TrainingState state, bool correct, bool detection);
    // Where the training goes on after a pause of `saved`: the state again
    // from its start, a presentation or its recordings from the presentation,
    // anything else with a next task.
    static StateStep Resumed(TrainingState saved);

    // The next task swaps the pictures on the board that stays: the grid (not
    // the row), after a task with pictures of its board asked already or with
    // the first slot showing (`firstSlotShown`).
    static bool QuickSwap(bool rowBoard, const std::vector<bool>& askedMarks, bool firstSlotShown);
    // The task's pictures are on the screen.
    static bool ShowsTask(TrainingState state);
    // The answer is given: the board shows what it showed when the patient answered.
    static bool Answered(TrainingState state);
    // The presentation of a task of `kind` in `state`.
    static PresentationShown Presentation(int kind, TrainingState state);
    // The level message before the next task, by the data module's mark
    // ('C', 'N', 'P'); "" for no mark.
    static AnsiString LevelMessage(char mark);

    // The replay asked for in `state`: outside stResult one of the task's
    // extra presentations, in stAnswer with the full response time again; in
    // stResult (after a wrong answer, "analiza") as often as asked.
    static ReplayDone Replay(TrainingState state, SngQuest& task);
    // In stAnswer, once the reaction time has passed the repeat delay: true
    // when the recordings are to be played again (repeated presentation on,
    // and not yet done for the task). Past the delay the repeat is done with.
    static bool AutomaticReplayDue(SngQuest& task, int delaySeconds, bool repeatOn);

private:
    TaskTiming timing_;
};
