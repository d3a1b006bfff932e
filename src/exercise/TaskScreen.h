#pragma once

#include "exercise/ExerciseLayout.h"
#include "exercise/TrainingState.h"
#include "platform/Graphics.h"
#include "platform/core/AnsiString.h"

#include <functional>

class ExerciseBoard;
class SngQuest;
class TControl;

// What the exercise screen shows of the task, state by state: its board of
// pictures, the presentation lines and their box, the main label and the
// feedback word. The window decides when; this unit shows, on the first
// `slots` slots it is given (the slots the window clears and shows). It
// plays only the spoken question of a choice of two, through the window's
// player.
class TaskScreen {
public:
    using Player = std::function<void(const AnsiString& name, bool synchronous)>;

    TaskScreen(const ExerciseScreen& screen, ExerciseLayout& layout, ExerciseBoard& board, Player play)
        : screen_(screen), layout_(layout), board_(board), play_(std::move(play)) {}

    // A new task: its presentation lines (from `input.text`), its question
    // in the hidden main label, its pictures and captions on the first
    // `input.pictureCount` slots (the others hidden), the frames back to the
    // selection's, the feedback word hidden in front.
    void Load(const SngQuest& task, const LayoutInput& input, bool gapTask);
    // The task as `state` shows it: its pictures, its presentation by its
    // kind, the main label in front while it shows. The board shows what it
    // showed when the patient answered in the states after the answer, and
    // in every state with `askedAgain` (the answered task presented again).
    void ShowTask(const SngQuest& task, TrainingState state, int slots, bool askedAgain);
    void ShowPictures(const SngQuest& task, TrainingState state, int slots, bool askedAgain);
    // The presentation lines that hold text and their box when the task's
    // mark says so (the main label then hidden), else nothing of them.
    void ShowPresentationAsMarked(const SngQuest& task, int slots);
    void HidePresentation();
    // Board, feedback word, presentation and main label hidden.
    void Clear(int slots);
    // `text` in the main label, centred at `top`, in the size of the messages.
    void ShowMessage(const AnsiString& text, int top);
    // `text` in the feedback word, centred at `top`.
    void ShowResultWord(const AnsiString& text, TColor color, int top);
    // The question in the main label where presentation line 1 begins.
    void PlaceQuestion(const AnsiString& question);

private:
    // A choice of two asks its question in writing and aloud once the answer
    // is awaited: below the presentation box, or below the captions without it.
    void ShowSpokenQuestion(const SngQuest& task);
    int MainFontSize() const;
    void Centre(TControl* control) const;
    // BringToFront and SendToBack for a graphic control not yet in that place.
    void ToFront(TControl* control) const;
    void ToBack(TControl* control) const;

    ExerciseScreen screen_;
    ExerciseLayout& layout_;
    ExerciseBoard& board_;
    Player play_;
};
