#include "StdCtrls.h"

#include "ComCtrls.h"
#include "ControlWidget.h"
#include "QtBridge.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

namespace {

// A group box drawn the classic way: an etched frame whose top line runs
// through the middle of the caption, which sits on the box's own colour.
// Children are placed from the box's top edge, as the layouts expect.
class ClassicGroupBox : public QGroupBox {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (!title().isEmpty()) {
            const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
            painter.fillRect(caption, palette().color(backgroundRole()));
            painter.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Mid));
            painter.drawText(caption, Qt::AlignCenter, title());
        }
    }
};

template <class W> W* WidgetAs(const TControl& control) {
    return static_cast<W*>(kvr::ui::Access::Widget(control));
}

void FillBackground(QWidget* widget, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kvr::ui::ToQColor(color));
    // Check boxes and radio buttons fill with the button role, not the window role.
    palette.setColor(widget->backgroundRole(), kvr::ui::ToQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A check box or radio button that takes a click anywhere on its bounds, not
// only on the box and its text: the panels give them the row's width, and on
// a touch screen the whole row is the target.
template <class Button> class WholeBoundsButton : public Button {
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

} // namespace

// --- TStrings ------------------------------------------------------------------

int TStrings::IndexOf(const AnsiString& text) const {
    const AnsiString key = text.LowerCase();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].LowerCase() == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TStrings::Add(const AnsiString& text) {
    items_.push_back(text);
    Changed();
}

void TStrings::Insert(int index, const AnsiString& text) {
    items_.insert(items_.begin() + index, text);
    Changed();
}

void TStrings::Delete(int index) {
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    items_.clear();
    Changed();
}

void TStrings::Changed() {
    if (OnChange) {
        OnChange();
    }
}

// --- TLabel --------------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    AttachWidget(new kvr::ui::Bridged<QWidget>(*this, true));
    SetParentColor(true);
    AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::CaptionChanged() {
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!autoSize_) {
        return;
    }
    // An empty caption keeps the height of a line (measured on a space).
    const TSize size = kvr::ui::MeasureText(*Font(), Caption().IsEmpty() ? AnsiString(" ") : Caption());
    const int left = alignment_ == taRightJustify ? Left() + Width() - size.cx : Left();
    SetBounds(left, Top(), size.cx, size.cy);
}

void TLabel::Paint() {
    QPainter* painter = kvr::ui::Access::Painter(*Canvas());
    if (!transparent_) {
        painter->fillRect(QRect(0, 0, Width(), Height()), kvr::ui::ToQColor(Color()));
    }
    painter->setFont(kvr::ui::ToQFont(*Font()));
    painter->setPen(kvr::ui::ToQColor(Enabled() ? Font()->Color() : clGrayText));
    const Qt::Alignment horizontal = alignment_ == taCenter         ? Qt::AlignHCenter
                                     : alignment_ == taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
    painter->drawText(QRect(0, 0, Width(), Height()),
                      static_cast<int>(horizontal | Qt::AlignTop | Qt::TextExpandTabs),
                      kvr::ui::ToQString(Caption()));
}

// --- TEdit ---------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    auto* edit = new kvr::ui::Bridged<QLineEdit>(*this, false);
    AttachWidget(edit);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
    QObject::connect(edit, &QLineEdit::textChanged,
                     [this](const QString&) { kvr::ui::RunGuarded([this] { Change(); }); });
    ApplyStyle();
}

TEdit::~TEdit() {
    if (upDown_ != nullptr) {
        upDown_->associate_ = nullptr;
    }
}

AnsiString TEdit::Text() const {
    return textHeld_ ? heldText_ : kvr::ui::FromQString(WidgetAs<QLineEdit>(*this)->text());
}

void TEdit::SetText(const AnsiString& text) {
    auto* edit = WidgetAs<QLineEdit>(*this);
    if (!edit->isVisible()) {
        if (Text() != text) {
            heldText_ = text;
            textHeld_ = true;
            Change();
        }
        return;
    }
    SyncWidget();
    const QString value = kvr::ui::ToQString(text);
    if (edit->text() != value) {
        // Raised exceptions of OnChange belong to the code that set the text.
        QSignalBlocker block(edit);
        edit->setText(value);
        Change();
    }
}

void TEdit::SyncWidget() {
    if (!textHeld_) {
        return;
    }
    textHeld_ = false;
    auto* edit = WidgetAs<QLineEdit>(*this);
    // OnChange ran when the text was set.
    const QSignalBlocker block(edit);
    edit->setText(kvr::ui::ToQString(heldText_));
    heldText_ = AnsiString();
}

void TEdit::Change() {
    if (upDown_ != nullptr) {
        upDown_->FollowText(Text());
    }
    if (OnChange) {
        OnChange(this);
    }
}

void TEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    WidgetAs<QLineEdit>(*this)->setReadOnly(readOnly);
}

void TEdit::SetCtl3D(bool ctl3D) {
    ctl3D_ = ctl3D;
    ApplyStyle();
}

void TEdit::ColorChanged() {
    ApplyStyle();
}

void TEdit::ApplyStyle() {
    auto* edit = WidgetAs<QLineEdit>(*this);
    const QString background = kvr::ui::ToQColor(Color()).name();
    edit->setStyleSheet(ctl3D_
                            ? QString("QLineEdit { background: %1; }").arg(background)
                            : QString("QLineEdit { background: %1; border: 1px solid black; padding: 0px; }")
                                  .arg(background));
}

// --- TComboBox -----------------------------------------------------------------

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    auto* box = new kvr::ui::Bridged<QComboBox>(*this, false);
    AttachWidget(box);
    box->setEditable(true);
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    items_.OnChange = [this] { ItemsChanged(); };
    QObject::connect(box, &QComboBox::activated, [this](int) {
        kvr::ui::RunGuarded([this] {
            if (OnChange) {
                OnChange(this);
            }
        });
    });
    QObject::connect(box, &QComboBox::editTextChanged, [this](const QString&) {
        if (style_ == csDropDown && !refilling_) {
            kvr::ui::RunGuarded([this] {
                if (OnChange) {
                    OnChange(this);
                }
            });
        }
    });
}

void TComboBox::ItemsChanged() {
    auto* box = WidgetAs<QComboBox>(*this);
    const QSignalBlocker block(box);
    refilling_ = true;
    const int index = box->currentIndex();
    box->clear();
    for (int i = 0; i < items_.Count(); ++i) {
        box->addItem(kvr::ui::ToQString(items_[i]));
    }
    box->setCurrentIndex(index < items_.Count() ? index : -1);
    refilling_ = false;
}

int TComboBox::ItemIndex() const {
    return WidgetAs<QComboBox>(*this)->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    auto* box = WidgetAs<QComboBox>(*this);
    const QSignalBlocker block(box);
    box->setCurrentIndex(index >= 0 && index < items_.Count() ? index : -1);
}

AnsiString TComboBox::Text() const {
    auto* box = WidgetAs<QComboBox>(*this);
    if (style_ == csDropDownList) {
        const int index = box->currentIndex();
        return index >= 0 ? items_[index] : AnsiString();
    }
    return kvr::ui::FromQString(box->currentText());
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    auto* box = WidgetAs<QComboBox>(*this);
    const QSignalBlocker block(box);
    const int index = box->currentIndex();
    box->setEditable(style == csDropDown);
    box->setCurrentIndex(index);
    ColorChanged();
}

void TComboBox::ColorChanged() {
    auto* box = WidgetAs<QComboBox>(*this);
    QPalette palette = box->palette();
    const QColor color = kvr::ui::ToQColor(Color());
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    box->setPalette(palette);
}

// --- TCheckBox, TRadioButton ---------------------------------------------------

void TButtonControl::CaptionChanged() {
    WidgetAs<QAbstractButton>(*this)->setText(kvr::ui::ToQString(Caption()));
}

void TButtonControl::ColorChanged() {
    FillBackground(Widget(), Color());
    TWinControl::ColorChanged();
}

void TButtonControl::StoreChecked(bool checked) {
    checked_ = checked;
    auto* button = WidgetAs<QAbstractButton>(*this);
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    auto* box = new kvr::ui::Bridged<WholeBoundsButton<QCheckBox>>(*this, false);
    AttachWidget(box);
    SetParentColor(true);
    SetBounds(0, 0, 97, 17);
    QObject::connect(box, &QCheckBox::clicked, [this](bool checked) {
        checked_ = checked;
        kvr::ui::RunGuarded([this] { Click(); });
    });
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    StoreChecked(checked);
    Click();
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    auto* button = new kvr::ui::Bridged<WholeBoundsButton<QRadioButton>>(*this, false);
    AttachWidget(button);
    // Grouping is done here, so that code can uncheck a button as well.
    button->setAutoExclusive(false);
    SetParentColor(true);
    SetBounds(0, 0, 113, 17);
    QObject::connect(button, &QRadioButton::clicked, [this, button](bool) {
        if (checked_) {
            const QSignalBlocker block(button);
            button->setChecked(true);
            return;
        }
        kvr::ui::RunGuarded([this] { SetChecked(true); });
    });
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    StoreChecked(checked);
    if (!checked) {
        return;
    }
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (sibling != nullptr && sibling != this) {
                sibling->SetChecked(false);
            }
        }
    }
    Click();
}

void TRadioButton::KeyDown(unsigned short& key, TShiftState shift) {
    TButtonControl::KeyDown(key, shift);
    const int step = key == VK_DOWN || key == VK_RIGHT ? 1 : (key == VK_UP || key == VK_LEFT ? -1 : 0);
    if (step == 0 || Parent() == nullptr) {
        return;
    }
    std::vector<TRadioButton*> group;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* button = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
        if (button != nullptr && (button == this || (button->Visible() && button->Enabled()))) {
            group.push_back(button);
        }
    }
    const auto at = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
    const int count = static_cast<int>(group.size());
    TRadioButton* next = group[static_cast<std::size_t>((at + step + count) % count)];
    key = 0;
    next->SetFocus();
    next->SetChecked(true);
}

// --- TButton, TGroupBox --------------------------------------------------------

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    auto* button = new kvr::ui::Bridged<QPushButton>(*this, false);
    AttachWidget(button);
    SetBounds(0, 0, 75, 25);
    QObject::connect(button, &QPushButton::clicked, [this] { kvr::ui::RunGuarded([this] { Click(); }); });
}

void TButton::Click() {
    if (modalResult_ != mrNone) {
        for (TControl* control = Parent(); control != nullptr; control = control->Parent()) {
            if (auto* form = dynamic_cast<TForm*>(control)) {
                form->SetModalResult(modalResult_);
                break;
            }
        }
    }
    TWinControl::Click();
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    WidgetAs<QPushButton>(*this)->setDefault(isDefault);
}

void TButton::CaptionChanged() {
    WidgetAs<QPushButton>(*this)->setText(kvr::ui::ToQString(Caption()));
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    AttachWidget(new kvr::ui::Bridged<ClassicGroupBox>(*this, false));
    SetParentColor(true);
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::CaptionChanged() {
    WidgetAs<QGroupBox>(*this)->setTitle(kvr::ui::ToQString(Caption()));
}

void TGroupBox::ColorChanged() {
    FillBackground(Widget(), Color());
    TWinControl::ColorChanged();
}
