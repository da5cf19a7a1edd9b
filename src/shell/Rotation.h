#pragma once

#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Tilts a menu prop after the steering axes: forward input about its x axis, sideways input
// about its z axis, easing back upright at rest.
class Rotation : public Behaviour {
public:
    void Update() override;

    static void Reflect(TypeBuilder<Rotation>&) {}

private:
    float smooth = 5.0f;
    float tiltAngle = 60.0f;
};

}  // namespace ashfront
