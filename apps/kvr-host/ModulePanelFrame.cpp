#include "ModulePanelFrame.h"

#include "platform/ExtCtrls.h"
#include "platform/NativeWidget.h"

ModulePanelFrame::ModulePanelFrame(TPanel& panel, QWidget* parent)
    : QScrollArea(parent), panel_(panel), home_(panel.Parent()), homeLeft_(panel.Left()),
      homeTop_(panel.Top()), frame_(std::make_unique<TPanel>(nullptr)) {
    setObjectName("PanelArea");
    frame_->SetName("PModul");
    frame_->SetBevelOuter(bvNone);
    if (home_ != nullptr) {
        frame_->Font()->Assign(*home_->Font());
        frame_->SetColor(home_->Color());
    }
    frame_->SetBounds(0, 0, panel.Width(), panel.Height());
    panel.SetParent(frame_.get());
    panel.SetBounds(0, 0, panel.Width(), panel.Height());
    QWidget* shown = kvr::NativeWidget(*frame_);
    shown->setFixedSize(panel.Width(), panel.Height());
    setWidget(shown);
    setWidgetResizable(false);
    // A frame without a parent control keeps its widget hidden; the area shows it.
    shown->show();
    setMaximumSize(sizeHint());
}

// The frame, and with it its widget, goes after the panel has gone home; the
// area no longer shows the widget then.
ModulePanelFrame::~ModulePanelFrame() {
    panel_.SetParent(home_);
    panel_.SetBounds(homeLeft_, homeTop_, panel_.Width(), panel_.Height());
}

QSize ModulePanelFrame::sizeHint() const {
    const int frame = 2 * frameWidth();
    return {panel_.Width() + frame, panel_.Height() + frame};
}
