#pragma once

#include "StudioWindow.h"

#include "TestSupport.h"

#include <QColor>

#include <string>

class QWidget;

namespace studiotest {

// The platform's one application object, which outlives every window.
void App();
// Shows the widget and saves its picture as build/screenshots/<name>.
void Shoot(QWidget& widget, const char* name);
// The demo's base and the programs of the build, the data in `dir`.
StudioWindow::Paths PathsIn(const kvrtest::TempDir& dir);
// A picture as the studio keeps it, of one colour.
std::string Picture(QColor colour);

} // namespace studiotest
