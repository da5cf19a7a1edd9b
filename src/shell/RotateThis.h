#pragma once

#include "platform/math/Vector3.h"
#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Spins a menu prop at a constant rate about its own axes.
class RotateThis : public Behaviour {
public:
    float SpeedOfRotation = 10.0f;
    Vector3 Angles;  // degrees per second on each axis, before SpeedOfRotation

    void Update() override;

    static void Reflect(TypeBuilder<RotateThis>& type);
};

}  // namespace ashfront
