#pragma once

#include "platform/math/Vector2.h"

namespace ashfront {

// How far the view is thrown off its aim, in degrees (x to the right, y up): a gun's recoil adds
// a kick that eases back to nothing, and a blast a shake whose swing dies away. The owner turns
// the view by the change of offset each frame, so the view comes back to where the player put
// it once the kick has settled.
class ViewKick {
public:
    // Eases back by this share of what is left every second, and the shake dies over shakeTime.
    explicit ViewKick(float settleRate = 10.0f, float shakeTime = 0.6f) : settleRate_(settleRate), shakeTime_(shakeTime) {}

    void Kick(Vector2 degrees) { kick_ = kick_ + degrees; }
    // A shake of that swing (degrees) replaces a weaker one under way.
    void Shake(float degrees);
    // swing is this frame's direction of shake, each part -1..1 (the owner's random numbers).
    void Advance(float seconds, Vector2 swing);

    Vector2 offset() const { return kick_ + shakeOffset_; }
    float shakeSwing() const { return shakeLeft_ > 0.0f ? shakeDegrees_ * shakeLeft_ / shakeTime_ : 0.0f; }

private:
    float settleRate_;
    float shakeTime_;
    Vector2 kick_;
    Vector2 shakeOffset_;
    float shakeDegrees_ = 0.0f;
    float shakeLeft_ = 0.0f;
};

}  // namespace ashfront
