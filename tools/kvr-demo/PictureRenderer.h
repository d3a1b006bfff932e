#pragma once

#include "PictureList.h"

#include <QByteArray>
#include <QFont>
#include <QImage>

#include <string>

// Draws the task pictures: emoji of the colour emoji font on a plain light
// background, 640x480, or a plain word card for a word without an emoji.
class PictureRenderer {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // Throws DemoError when the colour emoji font is not installed.
    PictureRenderer();

    // The picture `name` (UTF-8) stands for, drawn as `spec` says. Throws
    // DemoError for an emoji the font cannot draw as one picture.
    QImage Render(const std::string& name, const PictureSpec& spec) const;

    // The picture as a JPEG file.
    static QByteArray Jpeg(const QImage& picture);

private:
    QImage Emoji(const EmojiPlacement& placement) const;
    void DrawWordCard(QImage& picture, const std::string& name) const;

    QFont emojiFont_;
    QFont cardFont_;
};
