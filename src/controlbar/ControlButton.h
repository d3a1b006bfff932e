#pragma once

#include "platform/Buttons.h"

// A large answer button of the control bar. It paints itself: a fill in its
// colour, its caption centred in the canvas font (which the layouts size) and
// a frame of its own width and colour; it has no pressed or disabled look.
class ControlButton : public TSpeedButton {
public:
    explicit ControlButton(TComponent* owner);

    int FrameWidth() const { return frameWidth_; }
    void SetFrameWidth(int width);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor color);

protected:
    void Paint() override;

private:
    int frameWidth_ = 1;
    TColor frameColor_ = clBlack;
};
