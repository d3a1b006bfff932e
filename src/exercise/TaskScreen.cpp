#include "exercise/TaskScreen.h"

#include "exercise/ExerciseBoard.h"
#include "exercise/ExerciseTexts.h"
#include "exercise/StateRules.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "taskmodel/SngQuest.h"

#include <algorithm>

void TaskScreen::Load(const SngQuest& task, const LayoutInput& input, bool gapTask) {
    for (TLabel* line : screen_.lines) {
        line->SetCaption(AnsiString());
    }
    layout_.SizeResultWord();
    layout_.LayOutPresentation(input);
    TLabel* mainInfo = screen_.mainInfo;
    mainInfo->Hide();
    mainInfo->SetCaption(task.question);
    Centre(mainInfo);
    board_.Load(task, gapTask, input.level);
    board_.ResetFrames();
    layout_.LayOutCaptions(input);
    for (int slot = input.pictureCount; slot < ExerciseScreen::kSlots; ++slot) {
        board_.HideSlot(slot);
    }
    Centre(screen_.resultWord);
    screen_.resultWord->Hide();
    ToFront(screen_.resultWord);
}

void TaskScreen::ShowTask(const SngQuest& task, TrainingState state, int slots, bool askedAgain) {
    ShowPictures(task, state, slots, askedAgain);
    const PresentationShown shown = StateRules::Presentation(task.kind, state);
    if (shown.box == PresentationShown::Box::AsMarked) {
        ShowPresentationAsMarked(task, slots);
    } else if (shown.box == PresentationShown::Box::Hidden) {
        HidePresentation();
    }
    TLabel* mainInfo = screen_.mainInfo;
    if (shown.hideMainLabel) {
        mainInfo->Hide();
    }
    if (shown.spokenQuestion) {
        ShowSpokenQuestion(task);
    }
    if (mainInfo->Visible()) {
        ToFront(mainInfo);
        screen_.form->Repaint();
    } else {
        ToBack(mainInfo);
    }
}

void TaskScreen::ShowPictures(const SngQuest& task, TrainingState state, int slots, bool askedAgain) {
    board_.Show(task, slots, askedAgain || StateRules::Answered(state));
}

void TaskScreen::ShowSpokenQuestion(const SngQuest& task) {
    TLabel* mainInfo = screen_.mainInfo;
    if (task.showPresentationText != 0) {
        mainInfo->SetTop(screen_.box->Top() + screen_.box->Height() + 20);
    } else {
        const TLabel* caption = screen_.captions[0];
        mainInfo->SetTop(caption->Top() + caption->Height() + mainInfo->Height());
    }
    layout_.FitMainLabel();
    mainInfo->Show();
    play_(ExerciseTexts::kSilence, true);
    play_(ExerciseTexts::SpokenQuestionFile(task.question), false);
}

void TaskScreen::ShowPresentationAsMarked(const SngQuest& task, int slots) {
    if (task.showPresentationText == 0) {
        HidePresentation();
        return;
    }
    for (int i = 0; i < std::min(slots, ExerciseScreen::kSlots); ++i) {
        TLabel* line = screen_.lines[static_cast<std::size_t>(i)];
        line->SetVisible(!line->Caption().IsEmpty());
    }
    screen_.box->Show();
    screen_.mainInfo->Hide();
}

void TaskScreen::HidePresentation() {
    for (TLabel* line : screen_.lines) {
        line->Hide();
    }
    screen_.box->Hide();
}

void TaskScreen::Clear(int slots) {
    for (int slot = 0; slot < slots; ++slot) {
        board_.HideSlot(slot);
    }
    screen_.resultWord->Hide();
    HidePresentation();
    screen_.mainInfo->Hide();
}

void TaskScreen::ShowMessage(const AnsiString& text, int top) {
    TLabel* mainInfo = screen_.mainInfo;
    mainInfo->SetCaption(text);
    mainInfo->Font()->SetSize(MainFontSize());
    Centre(mainInfo);
    mainInfo->SetTop(top);
    mainInfo->Show();
}

void TaskScreen::ShowResultWord(const AnsiString& text, TColor color, int top) {
    TLabel* word = screen_.resultWord;
    word->SetCaption(text);
    word->Font()->SetColor(color);
    layout_.SizeResultWord();
    word->SetTop(top);
    word->Show();
}

void TaskScreen::PlaceQuestion(const AnsiString& question) {
    TLabel* mainInfo = screen_.mainInfo;
    mainInfo->SetTop(screen_.lines[0]->Top());
    mainInfo->SetCaption(question);
    Centre(mainInfo);
}

int TaskScreen::MainFontSize() const {
    return std::min(screen_.form->ClientHeight() / 24, screen_.form->ClientWidth() / 32);
}

void TaskScreen::Centre(TControl* control) const {
    control->SetLeft((screen_.form->ClientWidth() - control->Width()) / 2);
}

// Restacking repaints every control on the window, the stretched pictures
// among them, so a label already in its place is left there.
void TaskScreen::ToFront(TControl* control) const {
    const TForm* form = screen_.form;
    for (int i = form->ControlCount() - 1; i >= 0; --i) {
        if (form->Controls(i)->IsGraphic()) {
            if (form->Controls(i) != control) {
                control->BringToFront();
            }
            return;
        }
    }
}

void TaskScreen::ToBack(TControl* control) const {
    const TForm* form = screen_.form;
    if (form->ControlCount() > 0 && form->Controls(0) != control) {
        control->SendToBack();
    }
}
