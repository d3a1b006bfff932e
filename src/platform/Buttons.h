#pragma once

#include "Controls.h"

// A button drawn on its parent. Subclasses may replace Paint entirely and
// draw with Canvas, whose font is their own to set.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);

protected:
    void Paint() override;
};
