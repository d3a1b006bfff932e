#include "ComCtrls.h"

#include "ControlWidget.h"
#include "QtBridge.h"
#include "core/SysUtils.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
    AttachWidget(new kvr::ui::Bridged<QWidget>(*this, true));
    SetBounds(0, 0, 17, 24);
}

TUpDown::~TUpDown() {
    if (associate_ != nullptr) {
        associate_->upDown_ = nullptr;
    }
}

void TUpDown::SetPosition(int position) {
    position_ = position;
    if (associate_ != nullptr) {
        associate_->SetText(IntToStr(position));
    }
}

void TUpDown::SetAssociate(TEdit* edit) {
    if (associate_ != nullptr) {
        associate_->upDown_ = nullptr;
    }
    associate_ = edit;
    if (associate_ != nullptr) {
        if (associate_->upDown_ != nullptr) {
            associate_->upDown_->associate_ = nullptr;
        }
        associate_->upDown_ = this;
        associate_->SetText(IntToStr(position_));
    }
}

void TUpDown::FollowText(const AnsiString& text) {
    try {
        position_ = StrToInt(text.Trim());
    } catch (const EConvertError&) {
        // Not a number: the position stays.
    }
}

void TUpDown::Step(TUDBtnType button) {
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    const long long next = static_cast<long long>(position_) + (button == btNext ? increment_ : -increment_);
    SetPosition(static_cast<int>(std::clamp<long long>(next, low, high)));
    if (OnClick) {
        OnClick(this, button);
    }
}

void TUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && Enabled()) {
        Step(y < Height() / 2 ? btNext : btPrev);
    }
}

void TUpDown::Paint() {
    QPainter* painter = kvr::ui::Access::Painter(*PaintCanvas());
    QWidget* widget = Widget();
    const int half = Height() / 2;
    const QRect halves[2] = {QRect(0, 0, Width(), half), QRect(0, half, Width(), Height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(widget);
        button.rect = halves[i];
        widget->style()->drawControl(QStyle::CE_PushButtonBevel, &button, painter, widget);
        QStyleOption arrow;
        arrow.initFrom(widget);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        widget->style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                                       &arrow, painter, widget);
    }
}
