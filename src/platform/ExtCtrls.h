#pragma once

#include "StdCtrls.h"

#include <memory>

namespace kvr::ui {
class StretchedPicture;
}

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
using enum TPanelBevel;

// A container that paints its colour, bevels and centred caption.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);

    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel bevel);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    TCanvas* Canvas() { return PaintCanvas(); }

protected:
    void Paint() override;

private:
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

// Shows a picture: at its top-left corner, centred, or stretched to fill it.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    TPicture* Picture() { return &picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);

protected:
    void Paint() override;

private:
    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
    std::unique_ptr<kvr::ui::StretchedPicture> stretched_; // made on the first stretched paint
};

enum class TShapeType { stRectangle };
using enum TShapeType;

// A rectangle filled with its brush and outlined with its pen; the outline
// lies inside the bounds, as wide as the pen.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape) { shape_ = shape; }
    TPen* Pen() { return &pen_; }
    const TPen* Pen() const { return &pen_; }
    TBrush* Brush() { return &brush_; }
    const TBrush* Brush() const { return &brush_; }

protected:
    void Paint() override;

private:
    TShapeType shape_ = stRectangle;
    TPen pen_;
    TBrush brush_;
};

// A group box of radio buttons, one per item; ItemIndex is the checked one
// (-1 for none). A change of ItemIndex, by code or the user, runs OnClick.
class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    TStrings* Items() { return &items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

protected:
    void Resize() override;

private:
    struct Buttons;
    void Rebuild();
    void Arrange();

    TStrings items_;
    int itemIndex_ = -1;
    std::unique_ptr<Buttons> buttons_;
};
