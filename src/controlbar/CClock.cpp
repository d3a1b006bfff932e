#include "controlbar/CClock.h"

#include "content/media/ResDatFileMedia.h"

#include <cstdio>

namespace {

struct TileRect {
    float left;
    float top;
    float right;
    float bottom;
};

// The tiles as fractions of the clock's side, in single precision: a frame
// of four strips around four quarters of the face.
constexpr float kA = 0.16666667F;
constexpr float kB = 0.8385417F;
constexpr float kK = 0.16145833F;
constexpr float kX = (kK + kB) / 2;
constexpr float kY = (kA + kB) / 2;
constexpr std::array<TileRect, CClock::kTileCount> kTiles = {{
    {0, 0, 1, kA},    // top strip
    {0, kB, 1, 1},    // bottom strip
    {0, kA, kK, kB},  // left strip
    {kB, kA, 1, kB},  // right strip
    {kK, kA, kX, kY}, // upper-left quarter of the face
    {kX, kA, kB, kY}, // upper-right quarter
    {kK, kY, kX, kB}, // lower-left quarter
    {kX, kY, kB, kB}, // lower-right quarter
}};

int Scaled(int side, float fraction) {
    return static_cast<int>(static_cast<long double>(side) * static_cast<long double>(fraction));
}

// The number in the tile's bitmap name for frames 0..59; the full frame 60
// has a picture of its own in every tile but the three outer strips.
int PictureNumber(int tile, int frame) {
    if (frame == CClock::kLastFrame) {
        return tile == 0 || tile >= 4 ? 0x3C : 0;
    }
    switch (tile) {
    case 4:
        return frame <= 16 ? frame : 0x10;
    case 5:
        return frame <= 45 ? 0 : frame;
    case 6:
        return frame <= 15 ? 0 : (frame <= 31 ? frame : 0x1F);
    case 7:
        if (frame <= 30) {
            return 0;
        }
        if (frame <= 49) {
            return frame;
        }
        return frame == 50 ? 0x31 : (frame <= 55 ? 0x33 : 0x38);
    default:
        return 0;
    }
}

} // namespace

CClock::CClock(TWinControl* owner, RESDATFILE& container) : TPanel(owner), container_(container) {
    SetParent(owner);
    SetParentColor(true);
    SetBevelOuter(bvNone);
    for (TImage*& tile : tiles_) {
        tile = new TImage(owner);
        tile->SetParent(this);
        tile->SetStretch(true);
        tile->SetCenter(true);
    }
    SetFraction(1.0F);
}

AnsiString CClock::EntryName(int tile, int frame) {
    char name[32] = {};
    std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", tile, PictureNumber(tile, frame));
    return AnsiString(name);
}

void CClock::SetSize(int side) {
    SetBounds(Left(), Top(), side, side);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const TileRect& rect = kTiles[i];
        const int left = Scaled(side, rect.left);
        const int top = Scaled(side, rect.top);
        tiles_[i]->SetBounds(left, top, Scaled(side, rect.right) - left, Scaled(side, rect.bottom) - top);
    }
}

void CClock::SetFraction(float fraction) {
    if (!(fraction >= 0.0F)) {
        fraction = 0.0F;
    } else if (fraction > 1.0F) {
        fraction = 1.0F;
    }
    fraction_ = fraction;
    frame_ = static_cast<int>(60.0L * static_cast<long double>(fraction) + static_cast<long double>(0.49F));
    for (int tile = 0; tile < kTileCount; ++tile) {
        ShowTile(tile, EntryName(tile, frame_));
    }
}

void CClock::ShowTile(int tile, const AnsiString& name) {
    AnsiString& loaded = loadedNames_.at(static_cast<std::size_t>(tile));
    if (name == loaded) {
        return;
    }
    const int index = container_.FindEntry(name);
    if (index < 0) {
        return;
    }
    LoadBitmapPicture(container_, index, Tile(tile));
    loaded = name;
}
