/*
 * Runs a counter between two limits and eases the object's local yaw toward an angle derived from
 * it.
 */
#include "shell/MoveUp.h"

#include <string>

#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "shell/NumberText.h"

namespace ashfront {

void MoveUp::Start() {
    top = true;
    bottom = false;
}

void MoveUp::Update() {
    // Debugging output of every frame: built only when the run asked for debug lines.
    if (host().shell().debugLogging()) host().shell().Log(LogLevel::Debug, "temp-" + NumberText::General(temp));
    // The two tests are separate, so the frame that finds the lower limit reached already takes
    // its first step back up.
    if (temp > -1.5f && top) {
        temp -= 0.01f;
        TurnToward();
    } else {
        top = false;
        bottom = true;
    }
    if (temp < 0.05f && bottom) {
        temp += 0.01f;
        TurnToward();
    } else {
        top = true;
        bottom = false;
    }
}

void MoveUp::TurnToward() {
    Transform& transform = gameObject().transform();
    // The limits -1.5 and 0.05 give target yaws of about 165 and -5.5 degrees.
    const Quaternion target = Quaternion::Euler({0.0f, temp * tiltAngle, 0.0f});
    transform.SetLocalRotation(Quaternion::Slerp(transform.localRotation(), target, host().frames().deltaTime() * smooth));
}

}  // namespace ashfront
