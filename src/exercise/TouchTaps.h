#pragma once

#include <cstdint>
#include <optional>

// What lies under a finger on the exercise screen, as the window tells it:
// a picture's slot, or 0 for anything else (the window, its texts, the
// control bar), and the bounds on the window of the control hit.
struct TouchTarget {
    int id = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The patient's finger on a touch screen: which target a touch taps, and the
// therapist's presses in the top corners. One finger at a time; positions in
// the window's client coordinates, times in the clock's milliseconds.
//
// A touch taps the target under the point where it went down, once the
// finger is lifted: a hand that trembles may lift it a little beside the
// target (within the tolerance), but a finger drawn onto another picture, or
// further away, taps nothing. A tap that goes down less than kRepeatMs after
// the last tap ended is the same tap again and taps nothing. A finger held
// kHoldMs in the top left corner asks for the pause (or the end of it), in
// the top right corner for the end of the training; such a touch taps
// nothing, and a patient does not give it by chance.
class TouchTaps {
public:
    static constexpr std::int64_t kRepeatMs = 300;
    static constexpr std::int64_t kHoldMs = 2000;
    static constexpr int kToleranceMm = 5;
    static constexpr int kCornerMm = 12;

    enum class Held { None, Pause, End };

    // `pixelsPerInch` of the screen.
    explicit TouchTaps(int pixelsPerInch);

    // `width`: the window's client width, whose top corners take the presses.
    void Down(int x, int y, int width, const TouchTarget& under, std::int64_t nowMs);
    void Move(int x, int y, const TouchTarget& under);
    // The finger is lifted: the id of the target it tapped, or nothing.
    std::optional<int> Up(int x, int y, const TouchTarget& under, std::int64_t nowMs);
    // The window system took the touch away: it taps nothing.
    void Cancel();

    // A corner press still held, to be asked about (Held) while it lasts.
    bool Holding() const { return down_ && corner_ != Held::None && !spoilt_; }
    // What the corner press asks for once it has been held long enough (once
    // per touch); None before, and for any other touch.
    Held HeldFor(std::int64_t nowMs);

    int TolerancePx() const { return tolerancePx_; }
    int CornerPx() const { return cornerPx_; }

private:
    // The corner whose square, grown by `margin`, holds the point.
    Held CornerAt(int x, int y, int margin) const;
    // The point keeps to the start target: on it, or within the tolerance
    // of its bounds and on no other picture.
    bool KeepsToTarget(int x, int y, const TouchTarget& under) const;

    int tolerancePx_ = 0;
    int cornerPx_ = 0;
    int width_ = 0; // of the window, as the finger went down
    bool down_ = false;
    bool spoilt_ = false; // the touch taps nothing
    TouchTarget start_;
    std::int64_t downMs_ = 0;
    Held corner_ = Held::None;
    std::optional<std::int64_t> lastTapMs_; // when the last tap ended
};
