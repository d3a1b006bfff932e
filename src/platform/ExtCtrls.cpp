#include "ExtCtrls.h"

#include "ControlWidget.h"
#include "QtBridge.h"
#include "StretchedPicture.h"

#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace {

// Bevel edges: the top-left in `top`, the bottom-right in `bottom`, `width`
// pixels deep; the rectangle shrinks by what was drawn.
void Frame3D(QPainter& painter, QRect& rect, const QColor& top, const QColor& bottom, int width) {
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), top);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), top);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottom);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottom);
        rect.adjust(1, 1, -1, -1);
    }
}

void Bevel(QPainter& painter, QRect& rect, TPanelBevel bevel, int width) {
    if (bevel == bvNone) {
        return;
    }
    // A space bevel is drawn like a raised one, as the classic panel does.
    const QColor light = kvr::ui::ToQColor(clBtnHighlight);
    const QColor shadow = kvr::ui::ToQColor(clBtnShadow);
    const bool lowered = bevel == bvLowered;
    Frame3D(painter, rect, lowered ? shadow : light, lowered ? light : shadow, width);
}

} // namespace

// --- TPanel --------------------------------------------------------------------

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    AttachWidget(new kvr::ui::Bridged<QWidget>(*this, true));
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelInner(TPanelBevel bevel) {
    bevelInner_ = bevel;
    Invalidate();
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
    bevelOuter_ = bevel;
    Invalidate();
}

void TPanel::SetBevelWidth(int width) {
    bevelWidth_ = width;
    Invalidate();
}

void TPanel::SetBorderWidth(int width) {
    borderWidth_ = width;
    Invalidate();
}

void TPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TPanel::Paint() {
    QPainter& painter = *kvr::ui::Access::Painter(*Canvas());
    const QColor color = kvr::ui::ToQColor(Color());
    QRect rect(0, 0, Width(), Height());
    Bevel(painter, rect, bevelOuter_, bevelWidth_);
    Frame3D(painter, rect, color, color, borderWidth_);
    Bevel(painter, rect, bevelInner_, bevelWidth_);
    painter.fillRect(rect, color);
    if (Caption().IsEmpty()) {
        return;
    }
    const Qt::Alignment horizontal = alignment_ == taCenter         ? Qt::AlignHCenter
                                     : alignment_ == taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
    painter.setFont(kvr::ui::ToQFont(*Font()));
    painter.setPen(kvr::ui::ToQColor(Font()->Color()));
    painter.drawText(rect, static_cast<int>(horizontal | Qt::AlignVCenter), kvr::ui::ToQString(Caption()));
}

// --- TImage --------------------------------------------------------------------

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    AttachWidget(new kvr::ui::Bridged<QWidget>(*this, true));
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { Invalidate(); };
}

TImage::~TImage() {
    picture_.OnChange = nullptr;
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TImage::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void TImage::Paint() {
    const TGraphic* graphic = picture_.Graphic();
    if (graphic == nullptr || graphic->Empty()) {
        return;
    }
    QPainter& painter = *kvr::ui::Access::Painter(*Canvas());
    if (stretch_) {
        if (!stretched_) {
            stretched_ = std::make_unique<kvr::ui::StretchedPicture>();
        }
        const QSize size(Width(), Height());
        const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        stretched_->Draw(painter, *kvr::ui::Access::ImageToStretch(graphic, size * ratio), size);
        return;
    }
    const QImage& image = *kvr::ui::Access::Image(graphic);
    if (center_) {
        painter.drawImage(QPoint((Width() - image.width()) / 2, (Height() - image.height()) / 2), image);
    } else {
        painter.drawImage(QPoint(0, 0), image);
    }
}

// --- TShape --------------------------------------------------------------------

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    AttachWidget(new kvr::ui::Bridged<QWidget>(*this, true));
    SetBounds(0, 0, 65, 65);
    pen_.OnChange = [this] { Invalidate(); };
    brush_.OnChange = [this] { Invalidate(); };
}

void TShape::Paint() {
    QPainter& painter = *kvr::ui::Access::Painter(*Canvas());
    const int width = Width();
    const int height = Height();
    const int pen = pen_.Style() == psClear ? 0 : std::max(pen_.Width(), 1);
    if (brush_.Style() == bsSolid) {
        painter.fillRect(QRect(pen, pen, width - 2 * pen, height - 2 * pen),
                         kvr::ui::ToQColor(brush_.Color()));
    }
    if (pen == 0) {
        return;
    }
    const QColor color = kvr::ui::ToQColor(pen_.Color());
    painter.fillRect(QRect(0, 0, width, pen), color);
    painter.fillRect(QRect(0, height - pen, width, pen), color);
    painter.fillRect(QRect(0, pen, pen, height - 2 * pen), color);
    painter.fillRect(QRect(width - pen, pen, pen, height - 2 * pen), color);
}

// --- TRadioGroup ---------------------------------------------------------------

struct TRadioGroup::Buttons {
    std::vector<QRadioButton*> list;
};

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner), buttons_(std::make_unique<Buttons>()) {
    items_.OnChange = [this] { Rebuild(); };
}

TRadioGroup::~TRadioGroup() = default;

void TRadioGroup::Rebuild() {
    for (QRadioButton* button : buttons_->list) {
        delete button;
    }
    buttons_->list.clear();
    for (int i = 0; i < items_.Count(); ++i) {
        auto* button = new QRadioButton(kvr::ui::ToQString(items_[i]), Widget());
        button->setAutoExclusive(false);
        button->setChecked(i == itemIndex_);
        button->show();
        QObject::connect(button, &QRadioButton::clicked,
                         [this, i] { kvr::ui::RunGuarded([this, i] { SetItemIndex(i); }); });
        buttons_->list.push_back(button);
    }
    if (itemIndex_ >= items_.Count()) {
        itemIndex_ = -1;
    }
    Arrange();
}

void TRadioGroup::Arrange() {
    const int count = static_cast<int>(buttons_->list.size());
    if (count == 0) {
        return;
    }
    const int top = 16;
    const int step = std::max((Height() - top - 4) / count, 1);
    for (int i = 0; i < count; ++i) {
        buttons_->list[static_cast<std::size_t>(i)]->setGeometry(8, top + i * step, Width() - 16, step);
    }
}

void TRadioGroup::Resize() {
    TGroupBox::Resize();
    Arrange();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count()) {
        index = -1;
    }
    for (std::size_t i = 0; i < buttons_->list.size(); ++i) {
        buttons_->list[i]->setChecked(static_cast<int>(i) == index);
    }
    if (index == itemIndex_) {
        return;
    }
    itemIndex_ = index;
    Click();
}
