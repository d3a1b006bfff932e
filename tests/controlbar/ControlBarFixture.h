#pragma once

#include "platform/Graphics.h"
#include "platform/core/AnsiString.h"

#include <filesystem>
#include <set>
#include <string>

// Containers with the control bar's pictures for its tests, and where the
// tests write their screenshots.
namespace kvrtest {

// The colour of the small bitmap stored as "std\clock_<tile>_<HH>.bmp": it
// tells which entry a tile shows.
TColor TileColor(int tile, int number);
// The loudspeaker's colour.
constexpr TColor kSpeakerColor = RGB(40, 90, 200);

// Writes a container with every clock tile name (tiles 0..7, numbers 00..3C)
// and the loudspeaker "std\_głośnik.bmp", leaving out the names given.
void WriteBarContainer(const std::filesystem::path& path, const std::set<std::string>& leaveOut = {});

// build/screenshots, created when missing.
std::filesystem::path ScreenshotDir();

} // namespace kvrtest
