/*
 * Turns the object each frame by Angles times SpeedOfRotation times the frame time; an angle of 3
 * at speed 10 gives 30 degrees a second.
 */
#include "shell/RotateThis.h"

#include "platform/objects/GameObject.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"

namespace ashfront {

void RotateThis::Reflect(TypeBuilder<RotateThis>& type) {
    type.Field("SpeedOfRotation", &RotateThis::SpeedOfRotation).Field("Angles", &RotateThis::Angles);
}

void RotateThis::Update() {
    gameObject().transform().Rotate(Angles * (host().frames().deltaTime() * SpeedOfRotation));
}

}  // namespace ashfront
