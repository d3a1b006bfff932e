#include "ControlBarFixture.h"

#include "PictureFixtures.h"
#include "content/ContainerWriter.h"

#include <cstdio>
#include <vector>

namespace kvrtest {

namespace {

unsigned Rgb(TColor color) {
    const auto value = static_cast<unsigned>(color);
    return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

// A loudspeaker of 16 x 16: a box and a cone in blue on white.
std::string SpeakerBitmap() {
    std::vector<unsigned> pixels(16 * 16, 0xFFFFFF);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int cone = x - 6;
            const bool box = x >= 2 && x < 6 && y >= 5 && y < 11;
            const bool horn = cone >= 0 && cone < 7 && y >= 5 - cone && y < 11 + cone && y >= 0 && y < 16;
            if (box || horn) {
                pixels[static_cast<std::size_t>(y * 16 + x)] = Rgb(kSpeakerColor);
            }
        }
    }
    return Bmp24(16, 16, pixels);
}

} // namespace

TColor TileColor(int tile, int number) {
    return RGB(30 * tile, 4 * number, 200);
}

void WriteBarContainer(const std::filesystem::path& path, const std::set<std::string>& leaveOut) {
    ContainerWriter writer;
    for (int tile = 0; tile < 8; ++tile) {
        for (int number = 0; number <= 0x3C; ++number) {
            char name[32] = {};
            std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", tile, number);
            if (leaveOut.count(name) == 0) {
                writer.Add(name, Bmp24(2, 2, std::vector<unsigned>(4, Rgb(TileColor(tile, number)))));
            }
        }
    }
    writer.Add("std\\_g\xB3o\x9Cnik.bmp", SpeakerBitmap());
    writer.WriteTo(path);
}

std::filesystem::path ScreenshotDir() {
    const std::filesystem::path dir = KVR_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace kvrtest
