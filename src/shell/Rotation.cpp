/*
 * Reads both steering axes each frame and eases the local rotation toward the matching tilt, 60
 * degrees for an input of 1.
 */
#include "shell/Rotation.h"

#include "platform/objects/GameObject.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/InputAxes.h"

namespace ashfront {

void Rotation::Update() {
    const float horizontal = host().input().GetAxis("Horizontal");
    const float vertical = host().input().GetAxis("Vertical");
    const Quaternion target = Quaternion::Euler({vertical * tiltAngle, 0.0f, horizontal * tiltAngle});
    Transform& transform = gameObject().transform();
    // A 0.02 s frame covers a tenth of the remaining turn.
    transform.SetLocalRotation(Quaternion::Slerp(transform.localRotation(), target, host().frames().deltaTime() * smooth));
}

}  // namespace ashfront
