#include "Buttons.h"

#include "ControlWidget.h"
#include "QtBridge.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    AttachWidget(new kvr::ui::Bridged<QWidget>(*this, true));
    SetBounds(0, 0, 23, 22);
}

void TSpeedButton::Paint() {
    QPainter& painter = *kvr::ui::Access::Painter(*Canvas());
    QWidget* widget = kvr::ui::Access::Widget(*this);
    QStyleOptionButton button;
    button.initFrom(widget);
    button.palette = kvr::ui::WithTextColor(button.palette, Font()->Color());
    button.rect = QRect(0, 0, Width(), Height());
    button.text = kvr::ui::ToQString(Caption());
    painter.setFont(kvr::ui::ToQFont(*Font()));
    button.fontMetrics = painter.fontMetrics();
    widget->style()->drawControl(QStyle::CE_PushButton, &button, &painter, widget);
}
