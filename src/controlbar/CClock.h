#pragma once

#include "platform/ExtCtrls.h"
#include "platform/core/AnsiString.h"

#include <array>

class RESDATFILE;

// The clock picture of the control bar: a square panel of eight tiles, each
// showing one bitmap of the container, which together show one of 61 frames
// of a clock running down. A new frame reloads only the tiles whose bitmap
// name changes.
class CClock : public TPanel {
public:
    static constexpr int kTileCount = 8;
    static constexpr int kLastFrame = 60;

    // The clock is placed on its owner; its tiles are owned by the owner too
    // and shown on the clock. It starts at the full frame.
    CClock(TWinControl* owner, RESDATFILE& container);

    // Square of `side` pixels, tiles placed by their fractions of the side.
    void SetSize(int side);
    // Shows the frame for the fraction of time left, taken into 0..1 (a value
    // that is not a number counts as 0).
    void SetFraction(float fraction);

    float Fraction() const { return fraction_; }
    int Frame() const { return frame_; }
    TImage* Tile(int tile) const { return tiles_.at(static_cast<std::size_t>(tile)); }
    // The entry the tile shows now; empty before its first bitmap.
    const AnsiString& LoadedName(int tile) const { return loadedNames_.at(static_cast<std::size_t>(tile)); }

    // "std\clock_<tile>_<HH>.bmp": the tile's bitmap in that frame.
    static AnsiString EntryName(int tile, int frame);

private:
    void ShowTile(int tile, const AnsiString& name);

    RESDATFILE& container_;
    std::array<TImage*, kTileCount> tiles_{};
    std::array<AnsiString, kTileCount> loadedNames_;
    float fraction_ = 1.0F;
    int frame_ = kLastFrame;
};
