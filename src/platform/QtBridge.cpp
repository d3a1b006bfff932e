#include "QtBridge.h"

#include "PictureDecoding.h"
#include "TextSizes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyleFactory>

#include <array>
#include <string_view>
#include <utility>

namespace kvr::ui {

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt warns on every start without a user session (no XDG_RUNTIME_DIR, as for
// root or a CI job) although it then uses a folder of its own; the notice
// only clutters the tools' output. Everything else goes on as before.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

} // namespace

void EnsureQtApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    previousHandler = qInstallMessageHandler(QuietHandler);
    static int argc = 1;
    static char name[] = "kvr";
    static char* argv[] = {name, nullptr};
    // Lives as long as the process: controls may outlive any scope here.
    auto* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

QString ToQString(const AnsiString& text) {
    return QString::fromStdString(text.ToUtf8());
}

AnsiString FromQString(const QString& text) {
    return AnsiString::FromUtf8(text.toStdString());
}

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QString MappedFace(const AnsiString& name) {
    // The framework's faces and the installed faces with their metrics. "MS
    // Sans Serif" has Arial's proportions at the sizes the module uses.
    static const std::array<std::pair<const char*, const char*>, 2> faces = {{
        {"arial", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
    }};
    const AnsiString key = name.LowerCase();
    for (const auto& [framework, installed] : faces) {
        if (key == framework) {
            return QString::fromLatin1(installed);
        }
    }
    return ToQString(name);
}

QFont ToQFont(const TFont& font) {
    QFont result(MappedFace(font.Name()));
    result.setPixelSize(std::max(font.Height(), 1));
    result.setBold((font.Style() & fsBold) != 0);
    result.setItalic((font.Style() & fsItalic) != 0);
    result.setUnderline((font.Style() & fsUnderline) != 0);
    result.setStrikeOut((font.Style() & fsStrikeOut) != 0);
    return result;
}

QPalette WithTextColor(QPalette palette, TColor color) {
    const QColor text = ToQColor(color);
    const QColor grey(128, 128, 128);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, grey);
    }
    return palette;
}

TSize MeasureText(const TFont& font, const AnsiString& text) {
    static TextSizes sizes;
    return sizes.Of(font, text, [&] {
        EnsureQtApplication();
        const QFontMetrics metrics(ToQFont(font));
        const QSize size = metrics.size(Qt::TextExpandTabs, ToQString(text));
        return TSize{size.width(), size.height()};
    });
}

Qt::CursorShape CursorShape(int cursor) {
    switch (cursor) {
    case -1:
        return Qt::BlankCursor;
    case -3:
        return Qt::CrossCursor;
    case -4:
        return Qt::IBeamCursor;
    case -11:
        return Qt::WaitCursor;
    case -21:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

namespace {

unsigned short KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<unsigned short>(96 + key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

// A virtual key names the key, not the character: the symbols over the digits
// (Shift on the main keyboard, as our machines' US and Polish programmer's
// layouts place them) report their digit's key, so Shift+8 is '8', never the
// numeric pad's "*".
unsigned short DigitRowKey(int key) {
    constexpr std::string_view shifted = ")!@#$%^&*(";
    const auto at = key >= 0x20 && key < 0x7F ? shifted.find(static_cast<char>(key)) : std::string_view::npos;
    return at == std::string_view::npos ? 0 : static_cast<unsigned short>('0' + at);
}

unsigned short NamedKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        return 0;
    }
}

// Qt's X11 platform marks the numeric pad's keys with the keypad modifier,
// its Wayland platform does not (Qt 6.4); both hand over the key's X keysym,
// and the pad's keysyms (XKB_KEY_KP_Space to XKB_KEY_KP_Equal) lie apart.
bool FromKeypad(const QKeyEvent& event) {
    constexpr quint32 kFirstKeypadSym = 0xff80;
    constexpr quint32 kLastKeypadSym = 0xffbd;
    const quint32 sym = event.nativeVirtualKey();
    return event.modifiers().testFlag(Qt::KeypadModifier) ||
           (sym >= kFirstKeypadSym && sym <= kLastKeypadSym);
}

} // namespace

unsigned short VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    if (FromKeypad(event)) {
        if (const unsigned short code = KeypadKey(key); code != 0) {
            return code;
        }
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return static_cast<unsigned short>(key);
    }
    if (const unsigned short digit = DigitRowKey(key); digit != 0) {
        return digit;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return static_cast<unsigned short>(112 + key - Qt::Key_F1);
    }
    return NamedKey(key);
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        Access::HandlerFailed(std::current_exception());
    }
}

const QImage* Access::Image(const TGraphic* graphic) {
    return &graphic->image_->image;
}

void Access::SetImage(TGraphic& graphic, QImage image) {
    graphic.image_->size = image.size();
    graphic.image_->image = std::move(image);
    graphic.image_->bytes.clear();
}

const QImage* Access::ImageToStretch(const TGraphic* graphic, QSize deviceSize) {
    ImageData& data = *graphic->image_;
    const QSize held = data.image.size();
    if (!data.bytes.isEmpty() && (held.width() < deviceSize.width() || held.height() < deviceSize.height())) {
        ImageData again = Decode(data.bytes, data.format, deviceSize);
        if (!again.image.isNull()) {
            data = std::move(again);
        }
    }
    return &data.image;
}

} // namespace kvr::ui
