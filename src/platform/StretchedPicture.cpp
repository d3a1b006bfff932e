#include "StretchedPicture.h"

#include <QPaintDevice>
#include <QPainter>

namespace kvr::ui {

void StretchedPicture::Draw(QPainter& painter, const QImage& image, QSize size) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    if (stretched_.isNull() || sourceKey_ != image.cacheKey() || stretched_.deviceIndependentSize() != size ||
        stretched_.devicePixelRatio() != ratio) {
        stretched_ = QImage(size * ratio, image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
        stretched_.setDevicePixelRatio(ratio);
        stretched_.fill(Qt::transparent);
        QPainter stretching(&stretched_);
        stretching.setRenderHint(QPainter::SmoothPixmapTransform);
        stretching.drawImage(QRect(QPoint(0, 0), size), image);
        sourceKey_ = image.cacheKey();
    }
    painter.drawImage(QPoint(0, 0), stretched_);
}

} // namespace kvr::ui
