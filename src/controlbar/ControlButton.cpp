#include "controlbar/ControlButton.h"

ControlButton::ControlButton(TComponent* owner) : TSpeedButton(owner) {
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 100, 20);
}

void ControlButton::SetFrameWidth(int width) {
    frameWidth_ = width;
    Invalidate();
}

void ControlButton::SetFrameColor(TColor color) {
    frameColor_ = color;
    Invalidate();
}

void ControlButton::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(3, 3, Width() - 3, Height() - 3));
    const TSize text = canvas->TextExtent(Caption());
    canvas->TextOut((Width() - text.cx) / 2, (Height() - text.cy) / 2, Caption());

    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(frameColor_);
    canvas->Pen()->SetWidth(frameWidth_);
    canvas->Brush()->SetStyle(bsClear);
    const int half = frameWidth_ / 2;
    canvas->Rectangle(half, half, Width() - half, Height() - half);
}
