#pragma once

#include "exercise/ExerciseLayout.h"
#include "platform/core/AnsiString.h"

#include <array>
#include <functional>

class SngQuest;
class TComponent;

// The board of pictures on the exercise screen: which picture and caption
// each slot holds, which slots show, and the slot frames (the keyboard
// selection in yellow, an answer's chosen and right picture in red and lime).
// Slots are 1-based where the patient counts them, 0-based where the task's
// target slots do.
class ExerciseBoard {
public:
    static constexpr int kSlots = ExerciseScreen::kSlots;
    // Puts the JPEG `file` of the container into `picture`; raises
    // EInvalidGraphic when it is none.
    using PictureLoader = std::function<void(const AnsiString& file, TImage* picture)>;
    // Told of a picture that could not be shown.
    using UnusablePicture = std::function<void(const AnsiString& file)>;

    // `loadedNames` and `shown` are the window's own records of the slots.
    ExerciseBoard(const ExerciseScreen& screen, std::array<AnsiString, kSlots>& loadedNames,
                  std::array<bool, kSlots>& shown, PictureLoader load, UnusablePicture unusable);

    // The task's pictures into their slots and the captions under them; a
    // slot is read again only when it is to show another picture.
    void Load(const SngQuest& task, bool gapTask, int level);
    // Shows the task's pictures among the first `slots`: its own two, or its
    // target and the pictures of the board not yet asked. Once the answer is
    // given (`answered`) the board stays as the patient answered on it.
    void Show(const SngQuest& task, int slots, bool answered);
    void HideSlot(int slot0);
    // Every frame back to the selection's yellow, hidden.
    void ResetFrames();
    void ShowFrame(int slot, bool shown);
    void HideFrames(int slots);
    // The frames of an answer among the first `slots`: the chosen one red,
    // the right one lime (shown in any case with `withCorrect`, otherwise
    // only as the chosen one), and with `everyShownPicture` the frame of every
    // picture shown, red.
    void ShowResultFrames(int chosen, int correct, int slots, bool withCorrect, bool everyShownPicture);
    bool PictureShown(int slot) const;
    // The slot whose picture, border, frame or caption `control` is, among
    // the first `slots`; 0 for none.
    int SlotOf(const TComponent* control, int slots) const;

private:
    void LoadSlot(int slot0, const AnsiString& file);

    ExerciseScreen screen_;
    std::array<AnsiString, kSlots>& loadedNames_;
    std::array<bool, kSlots>& shown_;
    PictureLoader load_;
    UnusablePicture unusable_;
};
