#pragma once

#include "core/AnsiString.h"
#include "core/Exception.h"
#include "core/MemoryStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// Colours: 0x00BBGGRR, or a system colour (high byte 0x80, low byte the
// system colour's index), resolved when drawn.
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014);
constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010);
constexpr TColor clBtnText = static_cast<TColor>(0x80000012);
constexpr TColor clWindow = static_cast<TColor>(0x80000005);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clInfoBk = static_cast<TColor>(0x80000018);
constexpr TColor clGrayText = static_cast<TColor>(0x80000011);

// The plain 0x00BBGGRR value of a colour, system colours resolved.
TColor ColorToRGB(TColor color);

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
constexpr TRect Rect(int left, int top, int right, int bottom) {
    return TRect{left, top, right, bottom};
}

struct TSize {
    int cx = 0;
    int cy = 0;
};

// Raised when picture bytes cannot be decoded.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font: face name, size in points at Screen->PixelsPerInch (or a height in
// pixels), style and colour. Face names are mapped to installed faces when
// drawn (see the one table in the platform's font mapping).
class TFont {
public:
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name);
    // Points. Setting the size makes it the font's measure; the height then
    // follows from the screen's pixels per inch.
    int Size() const;
    void SetSize(int points);
    // Pixels of the character height (positive here; the framework's negative
    // heights are taken as their absolute value).
    int Height() const;
    void SetHeight(int pixels);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    void Assign(const TFont& other);

    std::function<void()> OnChange;

private:
    void Changed();

    AnsiString name_ = "MS Sans Serif";
    int points_ = 8;
    int pixels_ = 0;
    bool bySize_ = true;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
};

enum class TPenStyle { psSolid, psClear };
using enum TPenStyle;

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    void Assign(const TPen& other);

    std::function<void()> OnChange;

private:
    void Changed();

    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

enum class TBrushStyle { bsSolid, bsClear };
using enum TBrushStyle;

class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    void Assign(const TBrush& other);

    std::function<void()> OnChange;

private:
    void Changed();

    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

namespace kvr::ui {
struct Access;
struct CanvasState;
} // namespace kvr::ui

// Drawing surface of a control while it paints; measuring works at any time.
// Right and bottom edges of rectangles are exclusive.
class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas();

    TFont* Font() { return &font_; }
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

    TSize TextExtent(const AnsiString& text) const;
    int TextWidth(const AnsiString& text) const { return TextExtent(text).cx; }
    int TextHeight(const AnsiString& text) const { return TextExtent(text).cy; }

    // Fills with the brush (nothing with a clear brush).
    void FillRect(const TRect& rect);
    // Text with its top-left corner at (x, y) in the font's colour, on the
    // brush's colour unless the brush is clear.
    void TextOut(int x, int y, const AnsiString& text);
    // Outline in the pen, centred on the rectangle's edge, filled with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }

private:
    friend struct kvr::ui::Access;

    TFont font_;
    TPen pen_;
    TBrush brush_;
    std::unique_ptr<kvr::ui::CanvasState> state_;
};

namespace kvr::ui {
struct ImageData;
}

// A picture's pixels, decoded from memory.
class TGraphic {
public:
    TGraphic();
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;
    virtual ~TGraphic();

    // The picture's own size, whatever size it was decoded at.
    int Width() const;
    int Height() const;
    bool Empty() const;
    // Decodes the bytes from the stream's position to its end. On failure (a
    // picture cut short among them) the graphic is left empty and
    // EInvalidGraphic is raised.
    void LoadFromStream(TMemoryStream& stream);
    // The size in pixels the picture is going to be shown at, stretched; set
    // before LoadFromStream. A decoder that can scale while decoding then
    // makes the pixels at the smallest of its scales that still covers that
    // size; shown larger later, the picture is decoded again.
    void SetShownSize(int width, int height) { shown_ = TSize{width, height}; }

    std::function<void()> OnChange;

protected:
    // The decoder's format name ("BMP", "JPEG").
    virtual const char* Format() const = 0;
    // False when bytes that decoded are still not the whole picture (the
    // decoder may fill in what is missing): they then count as not decoding.
    virtual bool Complete(std::span<const unsigned char> /*bytes*/) const { return true; }
    // The decoder makes the pixels at a half, a quarter or an eighth of the
    // size as cheaply as a smaller picture.
    virtual bool ScalesWhileDecoding() const { return false; }

private:
    friend struct kvr::ui::Access;
    std::unique_ptr<kvr::ui::ImageData> image_;
    TSize shown_;
};

class TBitmap : public TGraphic {
public:
    // The colour of one pixel (clBlack outside the picture).
    TColor Pixel(int x, int y) const;

protected:
    const char* Format() const override { return "BMP"; }
};

// Holds one graphic, owned, and reports when it changes.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    ~TPicture();

    TGraphic* Graphic() const { return graphic_.get(); }
    // Replaces the graphic (null empties the picture).
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The graphic as a bitmap; a picture holding anything else first gets a
    // new, empty bitmap.
    TBitmap* Bitmap();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
};
