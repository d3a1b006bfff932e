#pragma once

#include "StdCtrls.h"

#include <functional>

enum class TUDBtnType { btNext, btPrev };
using enum TUDBtnType;

using TUDClickEvent = std::function<void(TComponent* sender, TUDBtnType button)>;

// Two arrows that step a position between Min and Max. Bound to an edit
// (Associate), it shows its position there and follows the edit's text,
// typed or set by code, whenever that text is a number.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* owner);
    ~TUpDown() override;

    int Min() const { return min_; }
    void SetMin(int min) { min_ = min; }
    int Max() const { return max_; }
    void SetMax(int max) { max_ = max; }
    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }
    int Position() const { return position_; }
    // Stored as given (the range applies to the arrows) and shown in the edit.
    void SetPosition(int position);
    TEdit* Associate() const { return associate_; }
    void SetAssociate(TEdit* edit);

    // Runs after an arrow has moved the position.
    TUDClickEvent OnClick;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Click() override {}
    void Paint() override;

private:
    friend class TEdit;
    void FollowText(const AnsiString& text);
    void Step(TUDBtnType button);

    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int position_ = 0;
    TEdit* associate_ = nullptr;
};
