#include "exercise/ExerciseLayout.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <algorithm>

// A plain layout that places every control sensibly; the exact geometry
// replaces it.

void ExerciseLayout::Resize(const LayoutInput& input) {
    const int w = screen_.form->ClientWidth();
    const int h = screen_.form->ClientHeight();
    const int s = std::min(w * 63 / 256, h * 63 / 192);
    const int m = s / 40;
    const int f = std::min(w / 85, h / 64);
    const int columns = input.threePictures ? 3 : std::max(1, input.pictureCount / 2);
    for (int i = 0; i < ExerciseScreen::kSlots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int column = i % columns;
        const int row = i / columns;
        const int left = (w - columns * s) / 2 + column * s + m;
        const int top = h / 10 + row * (s + 2 * f) + m;
        screen_.pictures[at]->SetBounds(left, top, s - 2 * m, s - 2 * m);
        screen_.borders[at]->SetBounds(left - m, top - m, s, s);
        screen_.borders[at]->Pen()->SetWidth(m);
        screen_.frames[at]->SetBounds(left - m - f, top - m - f, s + 2 * f, s + 2 * f);
        screen_.frames[at]->Pen()->SetWidth(f + 2);
        screen_.frames[at]->SendToBack();
        screen_.borders[at]->SendToBack();
    }
    captionFontSize_ = std::min(w * 2 / 85, h / 32);
    LayOutCaptions(input);
    LayOutPresentation(input);
    SizeResultWord();
}

void ExerciseLayout::LayOutCaptions(const LayoutInput& input) {
    for (int i = 0; i < input.pictureCount && i < ExerciseScreen::kSlots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        TLabel* caption = screen_.captions[at];
        const TShape* frame = screen_.frames[at];
        caption->Font()->SetSize(captionFontSize_);
        caption->SetLeft(frame->Left() + (frame->Width() - caption->Width()) / 2);
        caption->SetTop(frame->Top() + frame->Height() + 1);
        caption->BringToFront();
    }
}

void ExerciseLayout::LayOutPresentation(const LayoutInput& input) {
    const int w = screen_.form->ClientWidth();
    const int h = screen_.form->ClientHeight();
    const int pen = std::min(w / 170, h / 128);
    TLabel* line = screen_.lines[0];
    line->Font()->SetSize(std::min(h / 30, w / 40));
    line->SetCaption(input.text);
    const int boxTop = h * 3 / 5;
    screen_.box->Pen()->SetWidth(pen);
    screen_.box->SetBounds((w - line->Width()) / 2 - 2 * pen, boxTop, line->Width() + 4 * pen,
                           line->Height() + 2 * pen + 4);
    line->SetLeft((w - line->Width()) / 2);
    line->SetTop(boxTop + pen + 1);
    line->BringToFront();
    screen_.box->SendToBack();
    screen_.mainInfo->SetTop(screen_.box->Top() + screen_.box->Height() + 20);
    FitMainLabel();
}

void ExerciseLayout::FitMainLabel() {
    const int w = screen_.form->ClientWidth();
    const int h = screen_.form->ClientHeight();
    TLabel* label = screen_.mainInfo;
    label->Font()->SetSize(std::min(h / 24, w / 32));
    while (label->Width() > w * 91 / 100 && label->Font()->Size() > 1) {
        label->Font()->SetSize(label->Font()->Size() - 1);
    }
    label->SetLeft((w - label->Width()) / 2);
}

void ExerciseLayout::SizeResultWord() {
    const int w = screen_.form->ClientWidth();
    screen_.resultWord->Font()->SetSize(w / 22);
    screen_.resultWord->SetLeft((w - screen_.resultWord->Width()) / 2);
}
