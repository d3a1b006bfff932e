#pragma once

#include "platform/Graphics.h"
#include "platform/core/AnsiString.h"
#include "taskmodel/AnswerRecord.h"

#include <functional>

class SngQuest;
class TTavelkorData;

// What an answer came through while the answer was awaited.
struct AnswerInput {
    enum class Kind {
        Background,    // the window itself, where no picture lies
        Picture,       // a picture (its border, its caption; a digit key or Enter act through it)
        TimeOutMarker, // the marker of an answer not given in time
    };
    Kind kind = Kind::Background;
    int slot = 0; // Picture: its slot among those in use, 1-based; 0 when it is none of them
    // The slots whose picture the board shows: bit slot - 1. A slot without
    // one (a picture of the board asked already, the empty third of a row
    // that shows two) answers nothing, whatever points at it.
    unsigned shownSlots = 0;
};

// What an answer input does.
struct AnswerChoice {
    bool answers = false; // an answer to record
    int selection = 0;    // the keyboard selection after it (1-based)
    int chosen = 0;       // the position answered: 1-based, 0 for a time-out
};

enum class AnswerOutcome { Right, Wrong, TimeExpired };

// The feedback on an answer's outcome, as the feedback settings allow it.
struct Feedback {
    AnsiString word; // "" none
    TColor color = 0;
    bool inMainLabel = false; // the word goes to the main label, not the feedback word
    int barFeedback = -1;     // the control bar's feedback word (ControlPanel::ShowFeedback); -1 none
    AnsiString recording;     // played asynchronously; "" none
    // The recording whose whole seconds lengthen the state when they are more
    // than its own time; "" none.
    AnsiString lengthening;
};

// The answers of a task: which input answers with which position, how each
// answer is recorded with the data module, and the feedback on it. The
// window takes the input and shows the feedback; this unit touches no
// control.
class AnswerHandling {
public:
    // `task` is the window's task copy; `timeoutClick` its mark of the click
    // that follows a time-out.
    AnswerHandling(TTavelkorData& data, SngQuest& task, bool& timeoutClick)
        : data_(data), task_(task), timeoutClick_(timeoutClick) {}

    // What `input` answers with the keyboard selection at `selection`: a
    // picture its own slot (the selection, for a picture outside the board in
    // use), if that slot shows a picture.
    static AnswerChoice Choose(const AnswerInput& input, int selection);
    // The feedback on `outcome` with visual and auditory feedback on or off.
    static Feedback FeedbackOn(AnswerOutcome outcome, bool visual, bool auditory);

    // Records the answer in the task copy (RecordAnswer), given with
    // `device`. The click after a time-out is marked, so that the data module
    // counts nothing for it.
    void Record(ANSWER_DEVICE device = adNone);
    // The response time ran out: recorded as a time-out (position 0).
    void RecordTimeOut();
    // The training time ran out while a task waited: recorded with no position.
    void RecordTrainingTimeOver();
    // Esc: the task is recorded as aborted.
    void RecordAbort();
    // After the time-out's message, `clickCorrect` answers with the correct
    // picture, to move the board on; that answer counts nothing.
    void MoveOnAfterTimeOut(const std::function<void()>& clickCorrect);
    // The therapist skips the task: recorded as skipped, then `clickCorrect`
    // answers with the correct picture to move the board on, and the right
    // answer it counted is taken back.
    void Skip(const std::function<void()>& clickCorrect);

private:
    TTavelkorData& data_;
    SngQuest& task_;
    bool& timeoutClick_;
};
