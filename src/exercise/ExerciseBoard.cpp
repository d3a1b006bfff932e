#include "exercise/ExerciseBoard.h"

#include "exercise/ExerciseTexts.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "taskmodel/SngQuest.h"

#include <algorithm>

namespace {

std::size_t At(int slot0) {
    return static_cast<std::size_t>(slot0);
}

} // namespace

ExerciseBoard::ExerciseBoard(const ExerciseScreen& screen, std::array<AnsiString, kSlots>& loadedNames,
                             std::array<bool, kSlots>& shown, PictureLoader load, UnusablePicture unusable)
    : screen_(screen), loadedNames_(loadedNames), shown_(shown), load_(std::move(load)),
      unusable_(std::move(unusable)) {}

void ExerciseBoard::Load(const SngQuest& task, bool gapTask, int level) {
    if (task.OwnPictures()) {
        const int count = std::min(static_cast<int>(task.pictureFiles.size()), kSlots);
        for (int i = 0; i < count; ++i) {
            LoadSlot(i, task.pictureFiles[At(i)]);
            screen_.captions[At(i)]->SetCaption(ExerciseTexts::OwnPictureCaption(task, i, gapTask));
        }
        return;
    }
    const auto place = [&](const SngQuest& item) {
        if (item.targetSlot < 0 || item.targetSlot >= kSlots || item.pictureFiles.empty()) {
            return;
        }
        LoadSlot(item.targetSlot, item.pictureFiles.front());
        screen_.captions[At(item.targetSlot)]->SetCaption(ExerciseTexts::BoardCaption(item, gapTask, level));
    };
    for (const SngQuest& distractor : task.distractors) {
        place(distractor);
    }
    place(task);
}

void ExerciseBoard::LoadSlot(int slot0, const AnsiString& file) {
    if (loadedNames_[At(slot0)] == file) {
        return;
    }
    loadedNames_[At(slot0)] = file;
    try {
        load_(file, screen_.pictures[At(slot0)]);
    } catch (const EInvalidGraphic&) {
        // The slot stays empty and the training goes on without the picture.
        loadedNames_[At(slot0)] = AnsiString();
        unusable_(file);
    }
}

void ExerciseBoard::Show(const SngQuest& task, int slots, bool answered) {
    const bool captions = task.showCaptions != 0;
    if (task.OwnPictures()) {
        const int count = std::min(static_cast<int>(task.pictureFiles.size()), kSlots);
        for (int i = 0; i < count; ++i) {
            screen_.pictures[At(i)]->Show();
            screen_.borders[At(i)]->Show();
            if (captions) {
                screen_.captions[At(i)]->Show();
            }
        }
        return;
    }
    // The task's own slot, and the slots of the distractors not yet asked.
    std::array<bool, kSlots> marked{};
    const auto mark = [&marked](int slot0) {
        if (slot0 >= 0 && slot0 < kSlots) {
            marked[At(slot0)] = true;
        }
    };
    mark(task.targetSlot);
    for (std::size_t i = 0; i < task.distractors.size(); ++i) {
        if (i >= task.askedMarks.size() || !task.askedMarks[i]) {
            mark(task.distractors[i].targetSlot);
        }
    }
    // The data module moves the task copy on when it records the answer
    // (after the last picture of a board its marks are all clear again), so
    // an answered board is shown from what it showed.
    for (int slot0 = 0; slot0 < std::min(slots, kSlots); ++slot0) {
        const bool show = answered ? shown_[At(slot0)] : marked[At(slot0)];
        shown_[At(slot0)] = show;
        screen_.pictures[At(slot0)]->SetVisible(show);
        screen_.borders[At(slot0)]->SetVisible(show);
        screen_.captions[At(slot0)]->SetVisible(show && captions);
    }
}

void ExerciseBoard::HideSlot(int slot0) {
    screen_.pictures[At(slot0)]->Hide();
    screen_.frames[At(slot0)]->Hide();
    screen_.borders[At(slot0)]->Hide();
    screen_.captions[At(slot0)]->Hide();
}

// Every frame, not only those of the next board: a frame an answer left red
// or lime would show in that colour as the next task's selection.
void ExerciseBoard::ResetFrames() {
    for (TShape* frame : screen_.frames) {
        frame->Hide();
        frame->Pen()->SetColor(clYellow);
    }
}

void ExerciseBoard::ShowFrame(int slot, bool shown) {
    if (slot >= 1 && slot <= kSlots) {
        screen_.frames[At(slot - 1)]->SetVisible(shown);
    }
}

void ExerciseBoard::HideFrames(int slots) {
    for (int slot0 = 0; slot0 < std::min(slots, kSlots); ++slot0) {
        screen_.frames[At(slot0)]->Hide();
    }
}

void ExerciseBoard::ShowResultFrames(int chosen, int correct, int slots, bool withCorrect,
                                     bool everyShownPicture) {
    for (int slot = 1; slot <= std::min(slots, kSlots); ++slot) {
        TShape* frame = screen_.frames[At(slot - 1)];
        const bool isCorrect = slot == correct && (withCorrect || slot == chosen);
        const bool shown = slot == chosen || isCorrect || (everyShownPicture && PictureShown(slot));
        frame->SetVisible(shown);
        if (shown) {
            frame->Pen()->SetColor(isCorrect ? clLime : clRed);
        }
    }
}

bool ExerciseBoard::PictureShown(int slot) const {
    return slot >= 1 && slot <= kSlots && screen_.pictures[At(slot - 1)]->Visible();
}

int ExerciseBoard::SlotOf(const TComponent* control, int slots) const {
    for (int slot0 = 0; slot0 < std::min(slots, kSlots); ++slot0) {
        const std::size_t at = At(slot0);
        if (control == screen_.pictures[at] || control == screen_.borders[at] ||
            control == screen_.frames[at] || control == screen_.captions[at]) {
            return slot0 + 1;
        }
    }
    return 0;
}
