/*
 * Averages frame times a window at a time and moves the scale after each full window. Changing the
 * scale or losing the level restarts the window.
 */
#include "render/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ashfront {

void RenderScaleGovernor::SetCeiling(float ceiling) {
    ceiling_ = std::clamp(ceiling, kLowest, 1.0f);
    if (scale_ > ceiling_) {
        scale_ = ceiling_;
        StartWindow();
    }
}

void RenderScaleGovernor::LevelFrame(float seconds) {
    times_[counted_++] = seconds;
    if (counted_ < kWindow) return;
    const float average = std::accumulate(times_.begin(), times_.end(), 0.0f) / static_cast<float>(kWindow);
    const bool slow = average > kSlowFrame;
    // Tested before the scale moves, so the window that first forces it to the lowest doesn't
    // count.
    slowAtLowest_ = slow && scale_ <= kLowest ? slowAtLowest_ + 1 : 0;
    if (slow) {
        const float fitting = scale_ * std::sqrt(kSlowFrame / average);
        // From scale 1, a 0.025 s average gives 0.894, floored to 0.85.
        scale_ = std::max(kLowest, std::floor(fitting / kGrain + 1e-4f) * kGrain);
    } else if (average < kFastFrame) {
        scale_ = std::min(ceiling_, scale_ + kStepUp);
    }
    // The frames drawn at the old scale say nothing of the new one.
    StartWindow();
}

void RenderScaleGovernor::NoLevel() {
    StartWindow();
    slowAtLowest_ = 0;
}

void RenderScaleGovernor::StartWindow() { counted_ = 0; }

}  // namespace ashfront
