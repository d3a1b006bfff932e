#include "PictureRenderer.h"

#include "DemoError.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

namespace {

const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
constexpr QChar kEmojiPresentation(0xFE0F);
const QColor kBackground(245, 242, 234);
const QColor kCardFill(255, 255, 255);
const QColor kCardEdge(176, 169, 153);
const QColor kCardText(51, 51, 51);
constexpr int kJpegQuality = 75;

// True when the text is shaped into a single glyph of the emoji font itself:
// an emoji the font lacks falls back to another font or falls apart into its
// parts (a person and a tool instead of a doctor).
bool IsOneEmojiGlyph(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 && runs.front().glyphIndexes().size() == 1 &&
           runs.front().rawFont().familyName() == font.family();
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect OpaqueBounds(const QImage& image) {
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

PictureRenderer::PictureRenderer() : emojiFont_(kEmojiFamily), cardFont_(QStringLiteral("Liberation Sans")) {
    if (!QFontDatabase::families().contains(kEmojiFamily)) {
        throw DemoError("the colour emoji font \"" + kEmojiFamily.toStdString() +
                        "\" is not installed (Debian: fonts-noto-color-emoji)");
    }
    cardFont_.setBold(true);
}

QImage PictureRenderer::Render(const std::string& name, const PictureSpec& spec) const {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(kBackground);
    if (spec.IsWordCard()) {
        DrawWordCard(picture, name);
        return picture;
    }
    QPainter painter(&picture);
    for (const EmojiPlacement& placement : spec.emoji) {
        const QImage emoji = Emoji(placement);
        painter.drawImage(placement.x - emoji.width() / 2, placement.y - emoji.height() / 2, emoji);
    }
    return picture;
}

// The emoji drawn large, cut to what it covers, scaled to fit a square of its
// size and turned: every emoji then fills its place alike, whatever room the
// font leaves around it.
QImage PictureRenderer::Emoji(const EmojiPlacement& placement) const {
    const std::string& emoji = placement.emoji;
    const int size = placement.size;
    // The emoji font draws only emoji presentation and has no glyph of its own
    // for the selector that asks for it, which would fall to another font.
    const QString text = QString::fromStdString(emoji).remove(kEmojiPresentation);
    if (!IsOneEmojiGlyph(text, emojiFont_)) {
        throw DemoError("\"" + emoji + "\" is not one emoji of the font " + kEmojiFamily.toStdString());
    }
    QFont font = emojiFont_;
    font.setPixelSize(size);
    QImage canvas(2 * size, 2 * size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(font);
        painter.drawText(canvas.rect(), Qt::AlignCenter, text);
    }
    const QRect covered = OpaqueBounds(canvas);
    if (covered.isEmpty()) {
        throw DemoError("the font draws nothing for \"" + emoji + "\"");
    }
    const QImage scaled =
        canvas.copy(covered).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return placement.angle == 0
               ? scaled
               : scaled.transformed(QTransform().rotate(placement.angle), Qt::SmoothTransformation);
}

// A white card with the word in large letters, underscores shown as spaces.
void PictureRenderer::DrawWordCard(QImage& picture, const std::string& name) const {
    const QString word = QString::fromStdString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
    const QRectF card(80, 110, kWidth - 160, kHeight - 220);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(card, 24, 24);
    painter.fillPath(outline, kCardFill);
    painter.setPen(QPen(kCardEdge, 4));
    painter.drawPath(outline);
    QFont font = cardFont_;
    int pixels = 110;
    font.setPixelSize(pixels);
    while (pixels > 12 && QFontMetrics(font).horizontalAdvance(word) > card.width() - 60) {
        font.setPixelSize(--pixels);
    }
    painter.setFont(font);
    painter.setPen(kCardText);
    painter.drawText(card, Qt::AlignCenter, word);
}

QByteArray PictureRenderer::Jpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPEG", kJpegQuality)) {
        throw DemoError("Qt cannot write JPEG files here (its image format plugins are missing)");
    }
    return bytes;
}
