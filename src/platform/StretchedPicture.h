#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace kvr::ui {

// A picture stretched to a size, made once and drawn as it is until the
// picture or the size changes: stretching a photograph smoothly on every
// paint cost more than everything else a training draws.
class StretchedPicture {
public:
    // Draws `image` stretched to `size` at the painter's origin, exactly as
    // a smooth stretched drawImage would.
    void Draw(QPainter& painter, const QImage& image, QSize size);

private:
    QImage stretched_;
    qint64 sourceKey_ = 0; // QImage::cacheKey of the picture it was made from
};

} // namespace kvr::ui
