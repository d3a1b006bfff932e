#pragma once

#include <string>

// A small picture kept in the database for every picture name an answer
// showed, so that the window and the report show it even when the module's
// container changes or loses it.
struct PictureThumbnail {
    std::string name;
    std::string jpeg; // JPEG bytes
};

// The picture's thumbnail, at most kThumbnailPixels on its longer side, as
// JPEG; empty when `jpeg` is no picture Qt can read.
std::string MakeThumbnail(const std::string& jpeg);
inline constexpr int kThumbnailPixels = 96;
