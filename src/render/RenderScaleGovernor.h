#pragma once

#include <array>
#include <cstddef>

namespace ashfront {

// Chooses the share of the screen's pixels, across and down, that a level is drawn at, so that
// a phone whose GPU cannot fill every device pixel still holds its frame rate: the HUD and text
// stay at full resolution, and only the level grows coarser. It watches the time between drawn
// level frames: over a window of them averaging slower than kSlowFrame, the scale drops at once
// to where the level's pixels (which go as its square) would fit kSlowFrame; averaging faster
// than kFastFrame, it steps back up by kStepUp, never past the ceiling the graphics choice allows
// (1 at High, lower at Low) nor below kLowest.
class RenderScaleGovernor {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kSlowFrame = 1.0f / 50.0f;
    static constexpr float kFastFrame = 1.0f / 57.0f;
    static constexpr float kGrain = 0.05f;  // scales are whole steps of this
    static constexpr float kStepUp = 0.05f;
    static constexpr std::size_t kWindow = 30;
    // Windows in a row at the lowest scale, still slow, that show the device cannot keep up at
    // all: a level's first moments (loading hitches) alone never make so many.
    static constexpr int kHopelessWindows = 3;

    // The highest scale the graphics choice allows; a lower ceiling than the scale brings the
    // scale down to it at once, and a first level starts at the ceiling.
    void SetCeiling(float ceiling);
    // The time since the last drawn level frame.
    void LevelFrame(float seconds);
    // A frame without a level (a menu): the next level starts measuring afresh.
    void NoLevel();

    float scale() const { return scale_; }
    // Whether the level has stayed too slow at the lowest scale for kHopelessWindows windows.
    bool outpaced() const { return slowAtLowest_ >= kHopelessWindows; }

private:
    void StartWindow();

    float ceiling_ = 1.0f;
    float scale_ = 1.0f;
    std::array<float, kWindow> times_{};
    std::size_t counted_ = 0;
    int slowAtLowest_ = 0;
};

}  // namespace ashfront
