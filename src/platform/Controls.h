#pragma once

#include "Graphics.h"
#include "core/Component.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TWinControl;

namespace kvr::ui {
struct Access;
}

// Mouse cursors.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;

// Windows virtual-key codes, as OnKeyDown and OnKeyUp report them.
constexpr unsigned short VK_BACK = 8;
constexpr unsigned short VK_TAB = 9;
constexpr unsigned short VK_RETURN = 13;
constexpr unsigned short VK_SHIFT = 16;
constexpr unsigned short VK_CONTROL = 17;
constexpr unsigned short VK_MENU = 18;
constexpr unsigned short VK_PAUSE = 19;
constexpr unsigned short VK_ESCAPE = 27;
constexpr unsigned short VK_SPACE = 32;
constexpr unsigned short VK_PRIOR = 33;
constexpr unsigned short VK_NEXT = 34;
constexpr unsigned short VK_END = 35;
constexpr unsigned short VK_HOME = 36;
constexpr unsigned short VK_LEFT = 37;
constexpr unsigned short VK_UP = 38;
constexpr unsigned short VK_RIGHT = 39;
constexpr unsigned short VK_DOWN = 40;
constexpr unsigned short VK_INSERT = 45;
constexpr unsigned short VK_DELETE = 46;
constexpr unsigned short VK_NUMPAD0 = 96; // up to VK_NUMPAD0 + 9
constexpr unsigned short VK_MULTIPLY = 106;
constexpr unsigned short VK_ADD = 107;
constexpr unsigned short VK_SUBTRACT = 109;
constexpr unsigned short VK_DECIMAL = 110;
constexpr unsigned short VK_DIVIDE = 111;
constexpr unsigned short VK_F1 = 112; // up to VK_F1 + 11
// Digits and letters report their ASCII capital: '0'..'9', 'A'..'Z'. A code
// names a key, not a character: VK_MULTIPLY and VK_ADD come only from the
// numeric pad; on the main keyboard "*" (Shift+8) reports '8' and the "+"/"="
// key reports 187.

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

using TKeyEvent = std::function<void(TComponent* sender, unsigned short& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TComponent* sender, char& key)>;
using TMouseEvent =
    std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;

// A visible element. Its owner destroys it; its parent shows it. A control
// without a parent is never on screen.
class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    // Moves the control to another parent (or none); it keeps its state,
    // its owner and its events.
    void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to a form that is shown.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);

    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint) { hint_ = hint; }
    // Hints show when the control's own flag says so, or, while it follows
    // its parent (ParentShowHint, the default), when the parent's does.
    bool ShowHint() const;
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Front and back within the control's own class: graphic controls always
    // lie beneath the windowed controls of the same parent.
    void BringToFront();
    void SendToBack();
    // Labels, images, shapes and speed buttons.
    bool IsGraphic() const { return graphic_; }

    void Invalidate();
    // Paints the control now.
    void Repaint();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    TControl(TComponent* owner, bool graphic);

    // Puts the Qt widget that shows the control in place; called once by
    // each concrete class's constructor.
    void AttachWidget(QWidget* widget);
    // Sets the widget's geometry from the bounds, within the parent's inset.
    void PlaceWidget();
    QWidget* Widget() const { return widget_; }

    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Resize();
    // Draws the control with its canvas (controls that paint themselves).
    virtual void Paint() {}
    // The control's own reactions to a changed font, colour, caption.
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void CaptionChanged() {}
    // Hands the widget what the control held back while the widget could not
    // be seen; called before the widget is shown, painted or used.
    virtual void SyncWidget() {}

    TCanvas* PaintCanvas();

private:
    friend struct kvr::ui::Access;
    friend class TWinControl;
    friend class TForm;

    void ApplyVisibility();
    void ApplyFontToWidget();
    void ApplyColorToWidget();
    void ParentFontChanged();
    void ParentColorChanged();

    QWidget* widget_ = nullptr;
    TWinControl* parent_ = nullptr;
    bool graphic_ = false;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    AnsiString caption_;
    TFont font_;
    bool parentFont_ = true;
    bool inheritingFont_ = false;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    bool pressed_ = false;
    std::unique_ptr<TCanvas> canvas_;
};

// A control with a window of its own: it takes the keyboard focus and holds
// other controls. Destroying it destroys the controls on it.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    // The controls on it: the graphic ones from back to front, then the
    // windowed ones from back to front.
    int ControlCount() const { return static_cast<int>(graphicChildren_.size() + windowedChildren_.size()); }
    TControl* Controls(int index) const;

    bool Focused() const;
    void SetFocus();
    // The control that a click at (x, y) of the client area reaches: the
    // topmost shown control there, the deepest one on the controls on it
    // (graphic ones too), else this control itself; null outside it.
    TControl* ControlAtPos(int x, int y) const;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    explicit TWinControl(TComponent* owner) : TControl(owner, false) {}

    // Pixels between the control's edge and where its controls' coordinates
    // start (a form's border width).
    virtual int ClientInset() const { return 0; }
    // Puts the controls on it where their bounds and the inset say.
    void PlaceControls();

    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyUp(unsigned short& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();

private:
    friend class TControl;
    friend struct kvr::ui::Access;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    std::vector<TControl*>& ListOf(const TControl* control);
    // Puts the Qt widgets in the stacking order of the two lists.
    void Restack();

    std::vector<TControl*> graphicChildren_;
    std::vector<TControl*> windowedChildren_;
    // Entered and not yet left for another control of its window.
    bool entered_ = false;
};

// A control drawn on its parent, with no window of its own.
class TGraphicControl : public TControl {
public:
    TCanvas* Canvas() { return PaintCanvas(); }

protected:
    explicit TGraphicControl(TComponent* owner) : TControl(owner, true) {}
};

namespace kvr {
// The control as it shows on screen, with everything on it.
std::unique_ptr<TBitmap> Grab(const TControl& control);
// The same, written to a PNG file; false when the file cannot be written.
bool GrabToPng(const TControl& control, const std::filesystem::path& path);
} // namespace kvr
