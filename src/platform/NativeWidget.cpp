#include "NativeWidget.h"

#include "Controls.h"
#include "QtBridge.h"

QWidget* kvr::NativeWidget(const TControl& control) {
    return control.IsGraphic() ? nullptr : ui::Access::Widget(control);
}
