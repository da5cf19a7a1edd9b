/*
 * Turns the view from two sources, the player's look input and the weapon kick, and eases the
 * field of view towards its target. Both sources go through Turn, which puts yaw on the parent
 * player object and pitch on the camera itself. Zoom and kick are handled before the input and
 * death checks in Update, so they carry on when those return early.
 */
#include "kits/shooter/FPSCamera.h"

#include <algorithm>

#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"

namespace ashfront {

void FPSCamera::Start() {
    fieldOfView_ = normalFieldOfView_;
    GameObject* player = gameObject().parent();
    if (!player) return;
    player_ = Ref<GameObject>(player);
    input_ = Ref<PlayerInput>(ShooterKit::Input(*player));
    weapons_ = Ref<WeaponsHolder>(ShooterKit::Weapons(*player));
    body_ = Ref<PlayerBody>(ShooterKit::Body(*player));
}

void FPSCamera::Update() {
    const float seconds = host().frames().deltaTime();
    // The clamp makes the last step land on the target instead of passing it. At a zoom speed of
    // 100, a frame of 0.02 s moves it by at most 2 degrees.
    fieldOfView_ =
        fieldOfView_ + std::clamp(TargetFieldOfView() - fieldOfView_, -zoomSpeed_ * seconds, zoomSpeed_ * seconds);
    FollowKick(seconds);

    PlayerInput* input = input_.get();
    if (!input) return;
    const Vector2 look = input->TakeLook();
    const PlayerBody* body = body_.get();
    if (body && body->dead()) return;
    const float degreesPerUnit = sensitivity_ * kDegreesPerLookUnit;
    if (look.x != 0.0f || look.y != 0.0f) Turn(look.x * degreesPerUnit, look.y * degreesPerUnit);
}

void FPSCamera::FollowKick(float seconds) {
    if (seconds <= 0.0f) return;
    // The shake's swing only needs drawing while there is one.
    Vector2 swing;
    if (kick_.shakeSwing() > 0.0f) {
        AppShell& shell = host().shell();
        swing = {static_cast<float>(shell.RandomRange(-100, 101)) / 100.0f,
                 static_cast<float>(shell.RandomRange(-100, 101)) / 100.0f};
    }
    kick_.Advance(seconds, swing);
    // The kick's offset is a total while Turn adds to the rotation, so just the difference is
    // applied: going from 2 to 1.5 turns by -0.5.
    const Vector2 change = kick_.offset() - kickApplied_;
    kickApplied_ = kick_.offset();
    if (change.x != 0.0f || change.y != 0.0f) Turn(change.x, change.y);
}

void FPSCamera::Turn(float yawDegrees, float upDegrees) {
    if (GameObject* player = player_.get(); player && yawDegrees != 0.0f) {
        Transform& turning = player->transform();
        turning.SetLocalRotation(Quaternion::AngleAxis(yawDegrees, Vector3::Up()) * turning.localRotation());
    }
    if (upDegrees != 0.0f) {
        Transform& camera = gameObject().transform();
        float pitch = camera.localRotation().EulerAngles().x;
        // Angles past 180 become negative, so 350 is read as -10; clamped as 350, a slight upward
        // tilt would jump to the lower limit.
        if (pitch > 180.0f) pitch -= 360.0f;
        // A positive tilt about the right axis looks down.
        pitch = std::clamp(pitch - upDegrees, -pitchLimit_, pitchLimit_);
        // Built from the pitch alone, so any yaw or roll in the camera's local rotation is dropped
        // here.
        camera.SetLocalRotation(Quaternion::AngleAxis(pitch, Vector3::Right()));
    }
}

float FPSCamera::TargetFieldOfView() const {
    const WeaponsHolder* weapons = weapons_.get();
    if (!weapons || !weapons->aiming()) return normalFieldOfView_;
    const Weapon* weapon = weapons->weaponInHand();
    return weapon ? weapon->zoomFieldOfView() : normalFieldOfView_;
}

void FPSCamera::Reflect(TypeBuilder<FPSCamera>& type) {
    type.Field("sensitivity", &FPSCamera::sensitivity_)
        .Field("fieldOfView", &FPSCamera::normalFieldOfView_)
        .Field("zoomSpeed", &FPSCamera::zoomSpeed_)
        .Field("pitchLimit", &FPSCamera::pitchLimit_);
}

}  // namespace ashfront
