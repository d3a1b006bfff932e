#include "BarBitmaps.h"

#include "DemoError.h"

#include "content/ResDatFile.h"
#include "controlbar/CClock.h"
#include "controlbar/ControlPanel.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// A little smaller than the bar shows them on a full-HD screen, where it
// stretches them: the bitmaps are stored uncompressed.
constexpr int kClockSide = 112;
constexpr int kSpeakerSide = 96;

const QColor kInk(31, 58, 95);
const QColor kFace(255, 255, 255);
const QColor kTimeLeft(217, 83, 79);
const QColor kCrownFull(76, 160, 80);
const QColor kCrown(120, 128, 140);

struct ClockGeometry {
    std::array<QRect, CClock::kTileCount> tiles;
    QColor barColour;
};

// The bar's colour, and the tiles as the bar's clock places them on a clock
// of kClockSide pixels.
ClockGeometry BarGeometry() {
    RESDATFILE none{std::filesystem::path()};
    ControlPanel bar(nullptr, std::filesystem::path());
    auto* clock = new CClock(&bar, none);
    clock->SetSize(kClockSide);
    ClockGeometry geometry;
    for (int i = 0; i < CClock::kTileCount; ++i) {
        const TImage* tile = clock->Tile(i);
        geometry.tiles.at(static_cast<std::size_t>(i)) =
            QRect(tile->Left(), tile->Top(), tile->Width(), tile->Height());
    }
    const TColor rgb = ColorToRGB(bar.Color());
    geometry.barColour = QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return geometry;
}

QByteArray Bmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) {
        throw DemoError("Qt cannot write BMP files here");
    }
    return bytes;
}

// The stopwatch with `frame` sixtieths of the time left: a red sector from
// twelve o'clock anticlockwise, so that it shrinks clockwise as time runs out
// (the upper-left quarter empties last). Its centre is the corner the four
// quarter tiles share, so each quarter tile shows one quarter of the face.
QImage ClockFrame(int frame, const ClockGeometry& geometry) {
    QImage image(kClockSide, kClockSide, QImage::Format_RGB32);
    image.fill(geometry.barColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(geometry.tiles[5].left(), geometry.tiles[6].top());
    const double radius = 0.32 * kClockSide;
    const QRectF face(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // The crown lies in the top strip; it turns green while the clock is full.
    const QRect top = geometry.tiles[0];
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame == CClock::kLastFrame ? kCrownFull : kCrown);
    painter.drawRoundedRect(QRectF(centre.x() - 0.07 * kClockSide, top.top() + 0.25 * top.height(),
                                   0.14 * kClockSide, 0.6 * top.height()),
                            3, 3);
    painter.setBrush(kFace);
    painter.drawEllipse(face);
    painter.setBrush(kTimeLeft);
    painter.drawPie(face, 90 * 16, frame * 360 * 16 / CClock::kLastFrame);
    painter.setPen(QPen(kInk, 1.5));
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * std::numbers::pi / 6;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * radius * 0.8, centre + direction * radius * 0.95);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInk, 0.05 * kClockSide));
    painter.drawEllipse(face);
    return image;
}

// A loudspeaker with three sound waves.
QImage Loudspeaker(const QColor& background) {
    QImage image(kSpeakerSide, kSpeakerSide, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kSpeakerSide / 100.0, kSpeakerSide / 100.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawPolygon(QPolygonF({{12, 38}, {30, 38}, {52, 18}, {52, 82}, {30, 62}, {12, 62}}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInk, 6, Qt::SolidLine, Qt::RoundCap));
    for (int wave = 0; wave < 3; ++wave) {
        const double r = 12 + 11 * wave;
        painter.drawArc(QRectF(52 - r, 50 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    return image;
}

} // namespace

std::map<std::string, QByteArray> DrawBarBitmaps() {
    const ClockGeometry geometry = BarGeometry();
    std::map<std::string, QByteArray> bitmaps;
    // The name the control bar loads its replay symbol from.
    bitmaps.emplace("std\\_głośnik.bmp", Bmp(Loudspeaker(geometry.barColour)));
    // A tile's bitmap is first shown at the frame its number stands for.
    for (int frame = 0; frame <= CClock::kLastFrame; ++frame) {
        const QImage picture = ClockFrame(frame, geometry);
        for (int tile = 0; tile < CClock::kTileCount; ++tile) {
            const std::string name = CClock::EntryName(tile, frame).ToUtf8();
            if (!bitmaps.contains(name)) {
                bitmaps.emplace(name, Bmp(picture.copy(geometry.tiles.at(static_cast<std::size_t>(tile)))));
            }
        }
    }
    return bitmaps;
}
