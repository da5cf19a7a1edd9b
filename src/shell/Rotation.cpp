/*
 * Reads two input axes each frame and eases the object's local rotation toward the matching tilt.
 */
#include "shell/Rotation.h"

#include "platform/FrameDriver.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/InputAxes.h"

namespace ashfront {

void Rotation::Update() {
    const float horizontal = host().input().GetAxis("Horizontal");
    const float vertical = host().input().GetAxis("Vertical");
    const Quaternion target = Quaternion::Euler({vertical * tiltAngle, 0.0f, horizontal * tiltAngle});
    Transform& transform = gameObject().transform();
    // A 0.02 second frame covers a tenth of the remaining turn, so the motion slows near its
    // target.
    transform.SetLocalRotation(Quaternion::Slerp(transform.localRotation(), target, host().frames().deltaTime() * smooth));
}

}  // namespace ashfront
