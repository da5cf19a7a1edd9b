#include "kits/shooter/ViewKick.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

void ViewKick::Shake(float degrees) {
    if (!(degrees > shakeSwing())) return;
    shakeDegrees_ = degrees;
    shakeLeft_ = shakeTime_;
}

void ViewKick::Advance(float seconds, Vector2 swing) {
    if (seconds <= 0.0f) return;
    // An exact exponential, so the kick settles alike at any frame rate.
    kick_ = kick_ * std::exp(-settleRate_ * seconds);
    if (std::abs(kick_.x) < 1e-3f && std::abs(kick_.y) < 1e-3f) kick_ = Vector2{};
    shakeLeft_ = std::max(0.0f, shakeLeft_ - seconds);
    shakeOffset_ = swing * shakeSwing();
}

}  // namespace ashfront
