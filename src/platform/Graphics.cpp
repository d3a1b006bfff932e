#include "Graphics.h"

#include "Forms.h"
#include "PictureDecoding.h"
#include "QtBridge.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdlib>
#include <vector>

namespace {

// Windows' default values of the system colours the layer uses.
TColor SystemColor(int index) {
    switch (index) {
    case 5:  // window
    case 20: // button highlight
        return clWhite;
    case 15: // button face
        return RGB(240, 240, 240);
    case 16: // button shadow
        return RGB(160, 160, 160);
    case 17: // grey text
        return RGB(109, 109, 109);
    case 24: // tooltip background
        return RGB(255, 255, 225);
    default: // window text, button text
        return clBlack;
    }
}

int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

} // namespace

TColor ColorToRGB(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0x80000000u) {
        return SystemColor(static_cast<int>(bits & 0xFFu));
    }
    return static_cast<TColor>(bits & 0x00FFFFFFu);
}

// --- TFont -------------------------------------------------------------------

void TFont::Changed() {
    if (OnChange) {
        OnChange();
    }
}

void TFont::SetName(const AnsiString& name) {
    if (!(name_ == name)) {
        name_ = name;
        Changed();
    }
}

int TFont::Size() const {
    return bySize_ ? points_ : MulDiv(pixels_, 72, Screen->PixelsPerInch());
}

void TFont::SetSize(int points) {
    if (!bySize_ || points_ != points) {
        bySize_ = true;
        points_ = points;
        Changed();
    }
}

int TFont::Height() const {
    return bySize_ ? MulDiv(points_, Screen->PixelsPerInch(), 72) : pixels_;
}

void TFont::SetHeight(int pixels) {
    pixels = std::abs(pixels);
    if (bySize_ || pixels_ != pixels) {
        bySize_ = false;
        pixels_ = pixels;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles style) {
    if (style_ != style) {
        style_ = style;
        Changed();
    }
}

void TFont::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
        Changed();
    }
}

void TFont::Assign(const TFont& other) {
    name_ = other.name_;
    points_ = other.points_;
    pixels_ = other.pixels_;
    bySize_ = other.bySize_;
    style_ = other.style_;
    color_ = other.color_;
    Changed();
}

// --- TPen, TBrush --------------------------------------------------------------

void TPen::Changed() {
    if (OnChange) {
        OnChange();
    }
}

void TPen::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width) {
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    style_ = style;
    Changed();
}

void TPen::Assign(const TPen& other) {
    color_ = other.color_;
    width_ = other.width_;
    style_ = other.style_;
    Changed();
}

void TBrush::Changed() {
    if (OnChange) {
        OnChange();
    }
}

void TBrush::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    style_ = style;
    Changed();
}

void TBrush::Assign(const TBrush& other) {
    color_ = other.color_;
    style_ = other.style_;
    Changed();
}

// --- TCanvas -------------------------------------------------------------------

TCanvas::TCanvas() : state_(std::make_unique<kvr::ui::CanvasState>()) {}

TCanvas::~TCanvas() = default;

TSize TCanvas::TextExtent(const AnsiString& text) const {
    return kvr::ui::MeasureText(font_, text);
}

void TCanvas::FillRect(const TRect& rect) {
    QPainter* painter = state_->painter;
    if (painter == nullptr || brush_.Style() == bsClear) {
        return;
    }
    painter->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                      kvr::ui::ToQColor(brush_.Color()));
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    QPainter* painter = state_->painter;
    if (painter == nullptr) {
        return;
    }
    const TSize size = TextExtent(text);
    if (brush_.Style() == bsSolid) {
        painter->fillRect(QRect(x, y, size.cx, size.cy), kvr::ui::ToQColor(brush_.Color()));
    }
    painter->setFont(kvr::ui::ToQFont(font_));
    painter->setPen(kvr::ui::ToQColor(font_.Color()));
    painter->drawText(QRect(x, y, size.cx, size.cy), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs,
                      kvr::ui::ToQString(text));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    QPainter* painter = state_->painter;
    if (painter == nullptr) {
        return;
    }
    if (pen_.Style() == psClear) {
        painter->setPen(Qt::NoPen);
    } else {
        painter->setPen(QPen(kvr::ui::ToQColor(pen_.Color()), std::max(pen_.Width(), 1), Qt::SolidLine,
                             Qt::SquareCap, Qt::MiterJoin));
    }
    if (brush_.Style() == bsClear) {
        painter->setBrush(Qt::NoBrush);
    } else {
        painter->setBrush(kvr::ui::ToQColor(brush_.Color()));
    }
    painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

// --- TGraphic, TBitmap, TPicture ----------------------------------------------

TGraphic::TGraphic() : image_(std::make_unique<kvr::ui::ImageData>()) {}

TGraphic::~TGraphic() = default;

int TGraphic::Width() const {
    return image_->size.width();
}

int TGraphic::Height() const {
    return image_->size.height();
}

bool TGraphic::Empty() const {
    return image_->image.isNull();
}

void TGraphic::LoadFromStream(TMemoryStream& stream) {
    kvr::ui::EnsureQtApplication();
    const std::int64_t count = std::max<std::int64_t>(stream.Size() - stream.Position(), 0);
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    stream.Read(bytes.data(), count);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const QSize shown =
        ScalesWhileDecoding() ? QSize(shown_.cx, shown_.cy) * qApp->devicePixelRatio() : QSize();
    kvr::ui::ImageData decoded = kvr::ui::Decode(bytes, Format(), shown);
    const bool ok = !decoded.image.isNull() && Complete(std::span(data, static_cast<std::size_t>(count)));
    *image_ = ok ? std::move(decoded) : kvr::ui::ImageData();
    if (OnChange) {
        OnChange();
    }
    if (!ok) {
        throw EInvalidGraphic(AnsiString(Format()) + " image is not valid");
    }
}

TColor TBitmap::Pixel(int x, int y) const {
    const QImage* image = kvr::ui::Access::Image(this);
    if (x < 0 || y < 0 || x >= image->width() || y >= image->height()) {
        return clBlack;
    }
    const QRgb pixel = image->pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

TPicture::~TPicture() {
    if (graphic_) {
        graphic_->OnChange = nullptr;
    }
}

void TPicture::Changed() {
    if (OnChange) {
        OnChange();
    }
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (graphic_) {
        graphic_->OnChange = [this] { Changed(); };
    }
    Changed();
}

TBitmap* TPicture::Bitmap() {
    if (dynamic_cast<TBitmap*>(graphic_.get()) == nullptr) {
        SetGraphic(std::make_unique<TBitmap>());
    }
    return static_cast<TBitmap*>(graphic_.get());
}
