#include "exercise/TouchTaps.h"

namespace {

constexpr double kMmPerInch = 25.4;

int Pixels(int mm, int pixelsPerInch) {
    return static_cast<int>(mm * pixelsPerInch / kMmPerInch + 0.5);
}

} // namespace

TouchTaps::TouchTaps(int pixelsPerInch)
    : tolerancePx_(Pixels(kToleranceMm, pixelsPerInch)), cornerPx_(Pixels(kCornerMm, pixelsPerInch)) {}

void TouchTaps::Down(int x, int y, int width, const TouchTarget& under, std::int64_t nowMs) {
    down_ = true;
    start_ = under;
    downMs_ = nowMs;
    width_ = width;
    corner_ = CornerAt(x, y, 0);
    spoilt_ = lastTapMs_ && nowMs - *lastTapMs_ < kRepeatMs;
}

void TouchTaps::Move(int x, int y, const TouchTarget& under) {
    if (!down_) {
        return;
    }
    if (!KeepsToTarget(x, y, under)) {
        spoilt_ = true;
    }
    if (corner_ != Held::None && CornerAt(x, y, tolerancePx_) != corner_) {
        corner_ = Held::None; // drawn out of its corner: an ordinary touch
    }
}

std::optional<int> TouchTaps::Up(int x, int y, const TouchTarget& under, std::int64_t nowMs) {
    Move(x, y, under);
    const bool taps = down_ && !spoilt_;
    down_ = false;
    if (!taps) {
        return std::nullopt;
    }
    lastTapMs_ = nowMs;
    return start_.id;
}

void TouchTaps::Cancel() {
    down_ = false;
}

TouchTaps::Held TouchTaps::HeldFor(std::int64_t nowMs) {
    if (!Holding() || nowMs - downMs_ < kHoldMs) {
        return Held::None;
    }
    spoilt_ = true; // acted: its lifting taps nothing
    return corner_;
}

TouchTaps::Held TouchTaps::CornerAt(int x, int y, int margin) const {
    const int side = cornerPx_ + margin;
    if (y >= side) {
        return Held::None;
    }
    if (x < side) {
        return Held::Pause;
    }
    return x >= width_ - side ? Held::End : Held::None;
}

bool TouchTaps::KeepsToTarget(int x, int y, const TouchTarget& under) const {
    if (under.id == start_.id) {
        return true;
    }
    const bool near = x >= start_.left - tolerancePx_ && x < start_.left + start_.width + tolerancePx_ &&
                      y >= start_.top - tolerancePx_ && y < start_.top + start_.height + tolerancePx_;
    return near && under.id == 0;
}
