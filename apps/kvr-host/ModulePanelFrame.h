#pragma once

#include <QScrollArea>

#include <memory>

class TPanel;
class TWinControl;

// The module's settings panel, lent to a window of Qt widgets, in an area
// that scrolls where the window has no room for the whole panel. The panel
// stays a control of the component layer: it moves into a frame of that
// layer (with its home's font and colour, so it looks as its module made
// it), whose widget the area shows. The panel goes back to its home when the
// area ends.
class ModulePanelFrame : public QScrollArea {
public:
    ModulePanelFrame(TPanel& panel, QWidget* parent);
    ~ModulePanelFrame() override;
    ModulePanelFrame(const ModulePanelFrame&) = delete;
    ModulePanelFrame& operator=(const ModulePanelFrame&) = delete;

    // The whole panel, where there is room for it.
    QSize sizeHint() const override;

private:
    TPanel& panel_;
    TWinControl* home_;
    int homeLeft_;
    int homeTop_;
    std::unique_ptr<TPanel> frame_;
};
