#pragma once

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace studio {

// The side of the square pictures the module shows.
inline constexpr int kPictureSide = 480;
// Photos larger than this are refused before they are decoded.
inline constexpr long long kMaxPicturePixels = 200'000'000;
// A picture whose short side has fewer pixels looks blurred on the board.
inline constexpr int kSmallestSharpSide = 120;

// A picture as the module shows it, and what the therapist should know about
// it (empty: nothing).
struct PreparedPicture {
    std::string jpeg;
    std::string warning;
};

// A picture as the module shows it, from the bytes of a file; its content
// decides its format, whatever the file's name says: JPEG, PNG, BMP, GIF,
// WebP, TIFF, HEIC (through libheif) and whatever else Qt's image plugins
// read. Turned upright by its orientation, cut to the middle square, scaled
// to 480 x 480 and stored as a baseline JPEG. A large photo is decoded
// already scaled down where the format allows (JPEG), so it is never held
// whole. Throws StudioError (Polish) for bytes that are no picture, a picture
// beyond kMaxPicturePixels (before it is decoded) and one that does not
// decode whole (a file cut short); a picture whose short side is below
// kSmallestSharpSide gets a warning.
PreparedPicture PreparePicture(const QByteArray& bytes);
// The same from a file; the messages name it.
PreparedPicture PictureFromFile(const std::filesystem::path& file);
// The same from an image already decoded (the clipboard's).
PreparedPicture PreparePicture(const QImage& image);

// The file name extensions (lower case, with the dot) of the formats people
// keep their pictures in, all of which PreparePicture reads: what a folder
// of pictures is searched for and the file dialog offers.
const std::vector<std::string>& PictureExtensions();

} // namespace studio
