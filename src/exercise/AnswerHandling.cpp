#include "exercise/AnswerHandling.h"

#include "taskmodel/SngQuest.h"
#include "training/TavelkorData.h"

namespace {

// The feedback on each outcome, in the order of AnswerOutcome.
struct FeedbackRow {
    const char* word; // UTF-8
    TColor color;
    bool inMainLabel;
    int barFeedback;
    const char* recording; // UTF-8
    bool toldAlways;       // whatever the visual feedback setting says
};

constexpr FeedbackRow kFeedback[] = {
    {"DOBRZE", 24612, false, 0, "wav\\_ping_dobrze.wav", false},         // RGB (36, 96, 0)
    {"ŹLE", 8416, false, 1, "wav\\_ping_źle.wav", false},                // RGB (224, 32, 0)
    {"MINĄŁ CZAS", clBlack, true, 2, "std\\wav\\_saytimeexp.wav", true}, // the main label keeps its colour
};

constexpr int kMaskSlots = 32; // the slots a mask of shown slots can hold

bool SlotShown(unsigned shownSlots, int slot) {
    return slot >= 1 && slot <= kMaskSlots && ((shownSlots >> (slot - 1)) & 1U) != 0;
}

} // namespace

AnswerChoice AnswerHandling::Choose(const AnswerInput& input, int selection) {
    switch (input.kind) {
    case AnswerInput::Kind::Background:
        return {};
    case AnswerInput::Kind::TimeOutMarker:
        return {true, selection, 0};
    case AnswerInput::Kind::Picture:
        break;
    }
    const int answered = input.slot > 0 ? input.slot : selection;
    if (!SlotShown(input.shownSlots, answered)) {
        return {};
    }
    return {true, answered, answered};
}

Feedback AnswerHandling::FeedbackOn(AnswerOutcome outcome, bool visual, bool auditory) {
    const FeedbackRow& row = kFeedback[static_cast<int>(outcome)];
    Feedback feedback;
    if (visual || row.toldAlways) {
        feedback.word = AnsiString::FromUtf8(row.word);
        feedback.color = row.color;
        feedback.inMainLabel = row.inMainLabel;
        feedback.barFeedback = row.barFeedback;
    }
    const AnsiString recording = AnsiString::FromUtf8(row.recording);
    if (auditory) {
        feedback.recording = recording;
    }
    // A right or wrong answer's recording lengthens its state even when it is
    // not played; the time-out's only when it is.
    feedback.lengthening = row.toldAlways ? feedback.recording : recording;
    return feedback;
}

void AnswerHandling::Record(ANSWER_DEVICE device) {
    task_.timeoutClick = timeoutClick_ ? 1 : 0;
    task_.answerDevice = device;
    data_.RecordAnswer(task_);
    task_.answerDevice = adNone;
    task_.timeoutClick = 0;
    timeoutClick_ = false;
}

void AnswerHandling::RecordTimeOut() {
    task_.chosenPosition = 0;
    Record();
}

void AnswerHandling::RecordTrainingTimeOver() {
    task_.chosenPosition = -1;
    data_.currentLevel.endedBeforeTime = 0;
    Record();
}

void AnswerHandling::RecordAbort() {
    task_.aborted = 1;
    Record();
}

void AnswerHandling::MoveOnAfterTimeOut(const std::function<void()>& clickCorrect) {
    timeoutClick_ = true;
    clickCorrect();
    timeoutClick_ = false;
}

// When the right answer closed the episode, it stays in the closed record:
// the new episode has counted nothing yet. A task without a correct picture
// on the board (a content line that names none) records nothing, so nothing
// is taken back.
void AnswerHandling::Skip(const std::function<void()>& clickCorrect) {
    TrainingLevel* record = task_.levelRecord;
    const int correctBefore = record != nullptr ? record->correct : 0;
    const std::size_t closedBefore = data_.levelRecords.size();
    data_.RecordSkip(task_);
    clickCorrect();
    if (data_.levelRecords.size() == closedBefore && record != nullptr && record->correct > correctBefore) {
        --record->correct;
    }
}
