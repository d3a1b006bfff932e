#pragma once

// Private to src/platform: the one place where the component layer meets Qt.
// Only .cpp files of src/platform include this header.

#include "Graphics.h"
#include "core/AnsiString.h"

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>

#include <exception>
#include <functional>

class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QTouchEvent;
class QPainter;
class QWidget;
class TControl;
class TWinControl;

namespace kvr::ui {

// Creates the Qt application object on first use (the component layer's
// objects may exist before it, so nothing Qt-related runs at load time).
void EnsureQtApplication();

QString ToQString(const AnsiString& text);
AnsiString FromQString(const QString& text);
QColor ToQColor(TColor color);
// The face the framework's face name stands for, sized in pixels.
QFont ToQFont(const TFont& font);
// The installed face that a face name maps to.
QString MappedFace(const AnsiString& name);

// Runs an event handler called from the Qt event loop. An exception it raises
// ends the innermost loop run by the component layer (ShowModal,
// ProcessMessages), which raises it again to its caller; with no such loop
// it is shown by Application->HandleException.
void RunGuarded(const std::function<void()>& handler);

// The palette with its text colours (window, text and button text) in the
// font's colour; disabled texts in the classic grey, whatever the font's.
QPalette WithTextColor(QPalette palette, TColor color);

// The extent of a text in a font: the widest line and the line height times
// the number of lines.
TSize MeasureText(const TFont& font, const AnsiString& text);

// The Qt cursor shape of a framework cursor.
Qt::CursorShape CursorShape(int cursor);

// The decoded pixels behind a TGraphic, and the picture's own size. A
// picture decoded below its own size keeps its bytes, to be decoded again
// when it is shown larger.
struct ImageData {
    QImage image;
    QSize size;
    QByteArray bytes;
    const char* format = nullptr;
};

// The painter a canvas draws with while its control paints.
struct CanvasState {
    QPainter* painter = nullptr;
};

// The virtual-key code of a Qt key event (0 for keys without one).
unsigned short VirtualKey(const QKeyEvent& event);

// Access to the private parts of the component classes, for the Qt side:
// the bridged widgets route their events through here to the controls.
struct Access {
    static QWidget* Widget(const TControl& control);
    static int ClientInset(const TWinControl& control);
    static const QImage* Image(const TGraphic* graphic);
    // The pixels to draw the graphic stretched to `deviceSize` from: decoded
    // again first when what it holds is smaller than the size and than the
    // picture itself.
    static const QImage* ImageToStretch(const TGraphic* graphic, QSize deviceSize);
    static void SetImage(TGraphic& graphic, QImage image);
    static void BeginPaint(TCanvas& canvas, QPainter* painter) { canvas.state_->painter = painter; }
    static void EndPaint(TCanvas& canvas) { canvas.state_->painter = nullptr; }
    static QPainter* Painter(TCanvas& canvas) { return canvas.state_->painter; }

    static void MousePress(TControl& control, QMouseEvent& event);
    static void MouseRelease(TControl& control, QMouseEvent& event, bool clicks);
    static void MouseDouble(TControl& control, QMouseEvent& event);
    static void MouseMove(TControl& control, QMouseEvent& event);
    // A touch on a form that takes touch itself (OnTouch); false for any
    // other control, which leaves the touch to the toolkit's mouse emulation.
    static bool Touch(TControl& control, QTouchEvent& event);
    // The mouse event comes from a touch on a form that takes touch itself:
    // no control of it is to see it.
    static bool MouseFromTouch(const TControl& control, const QMouseEvent& event);
    // False when the handlers took the key away from the widget.
    static bool KeyPress(TControl& control, QKeyEvent& event);
    static void KeyRelease(TControl& control, QKeyEvent& event);
    // Enter and exit follow the focus among the controls of one window: the
    // window losing the activation, or a popup taking the focus, leaves the
    // control entered, and the focus coming back enters nothing. Closing the
    // window leaves it.
    static void FocusIn(TControl& control, Qt::FocusReason reason);
    static void FocusOut(TControl& control, Qt::FocusReason reason);
    // The entered control among `root` and the controls on it, or null.
    static TWinControl* EnteredControl(TWinControl& root);
    static void Paint(TControl& control, QWidget& widget);
    static void SyncWidget(TControl& control);
    static void Resized(TControl& control, int width, int height);
    static void Moved(TControl& control, int left, int top);
    static void CloseRequested(TControl& control);
    static void ToolTip(TControl& control, QHelpEvent& event);
    // Runs `send`, which delivers events synchronously, so that exceptions of
    // the handlers come out of here.
    static void Deliver(const std::function<void()>& send);
    // An event handler raised `error` (see RunGuarded).
    static void HandlerFailed(std::exception_ptr error);
};

} // namespace kvr::ui
