#pragma once

#include "platform/objects/Behaviour.h"

namespace ashfront {

// The player's view ("FPS Camera"): turning the player and tilting the camera by the look input,
// and the field of view the scene is drawn with.
class LookController : public Behaviour {
public:
    // One look unit turns the view by sensitivity × this many degrees.
    static constexpr float kDegreesPerLookUnit = 0.05f;

    virtual float sensitivity() const = 0;
    virtual void SetSensitivity(float sensitivity) = 0;
    // Vertical, in degrees: the normal one, or the zoomed one while aiming.
    virtual float fieldOfView() const = 0;
};

}  // namespace ashfront
