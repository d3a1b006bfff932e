#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

namespace studio {

// The side of the square pictures the module shows.
inline constexpr int kPictureSide = 480;
// Photos larger than this are refused before they are decoded.
inline constexpr long long kMaxPicturePixels = 200'000'000;

// A picture as the module shows it, from the bytes of a file in any format
// Qt's image plugins read: turned upright by its EXIF orientation, cut to the
// middle square, scaled to 480 x 480 and stored as a baseline JPEG. A large
// photo is decoded already scaled down where the format allows (JPEG), so it
// is never held whole. Throws StudioError (Polish) for bytes that are no
// picture and for a picture beyond kMaxPicturePixels.
std::string PreparePicture(const QByteArray& bytes);
// The same from an image already decoded (the clipboard's).
std::string PreparePicture(const QImage& image);

} // namespace studio
