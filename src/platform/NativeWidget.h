#pragma once

class QWidget;
class TControl;

namespace kvr {

// The toolkit widget behind a windowed control, for programs that put
// widgets of their own (a table, a chart) into a window of ours; nothing for
// a graphic control, which has no widget of its own. The module never needs
// it.
QWidget* NativeWidget(const TControl& control);

} // namespace kvr
