#pragma once

#include "Controls.h"
#include "Forms.h"

#include <functional>
#include <vector>

class TUpDown;

// A list of texts whose owner shows them.
class TStrings {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const AnsiString& Strings(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    const AnsiString& operator[](int index) const { return Strings(index); }
    // Index of the first text equal to `text` (ignoring case), or -1.
    int IndexOf(const AnsiString& text) const;
    void Add(const AnsiString& text);
    void Insert(int index, const AnsiString& text);
    void Delete(int index);
    void Clear();

    std::function<void()> OnChange;

private:
    void Changed();

    std::vector<AnsiString> items_;
};

// A caption drawn on its parent. With AutoSize (the default) it takes the
// size of its text in its font: the widest line, and the line height.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // A transparent label lets what lies beneath show around its text.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

protected:
    void Paint() override;
    void FontChanged() override;
    void CaptionChanged() override;

private:
    void AdjustBounds();

    bool autoSize_ = true;
    bool transparent_ = false;
    TAlignment alignment_ = taLeftJustify;
};

// One line of text to type into. OnChange runs whenever the text changes,
// typed or set by code.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    AnsiString Text() const;
    void SetText(const AnsiString& text);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Off: a flat one-pixel border instead of the sunken frame.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    void ColorChanged() override;
    void SyncWidget() override;

private:
    friend class TUpDown;
    void ApplyStyle();

    // A text set while the edit cannot be seen waits here: the training's
    // hidden read-outs change on every tick, and each text set on a line
    // edit is laid out at once.
    AnsiString heldText_;
    bool textHeld_ = false;
    bool readOnly_ = false;
    bool ctl3D_ = true;
    TUpDown* upDown_ = nullptr;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };
using enum TComboBoxStyle;

// A list to choose from. OnChange runs when the user chooses (or, with
// csDropDown, types); setting ItemIndex from code does not run it.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);

    TStrings* Items() { return &items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The chosen item (csDropDownList) or the typed text (csDropDown).
    AnsiString Text() const;
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);

    TNotifyEvent OnChange;

protected:
    void ColorChanged() override;

private:
    void ItemsChanged();

    TStrings items_;
    TComboBoxStyle style_ = csDropDown;
    bool refilling_ = false;
};

// What check boxes and radio buttons share: a caption beside a state.
class TButtonControl : public TWinControl {
public:
    bool Checked() const { return checked_; }

protected:
    using TWinControl::TWinControl;

    void CaptionChanged() override;
    void ColorChanged() override;
    // Stores the state and shows it, without the widget reporting a click.
    void StoreChecked(bool checked);

    bool checked_ = false;
};

// Setting Checked from code runs OnClick exactly like a user's click.
class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner);

    void SetChecked(bool checked);
};

// Radio buttons with the same parent form one group: checking one unchecks
// the others. Becoming checked, by code or by the user, runs OnClick. The
// arrow keys move the focus to the next or the previous button of the group
// (round at its ends), which is checked then.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* owner);

    void SetChecked(bool checked);

protected:
    void KeyDown(unsigned short& key, TShiftState shift) override;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    // Sets the form's ModalResult to the button's (when not mrNone), then
    // runs OnClick.
    void Click() override;
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Enter presses the default button, Esc the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

protected:
    void CaptionChanged() override;

private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

// A framed, captioned container. Positions of controls on it count from its
// top-left corner.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);

protected:
    void CaptionChanged() override;
    void ColorChanged() override;
};
