/*
 * Moves the player over the level and decides when a footstep is heard. Start gathers the level's
 * geometry and looks up the player's input, body and weapons, so it has to run before Update.
 * Update turns the move input into a step, lets the geometry settle where that step ends, and
 * takes the ground covered off the current stride. When the stride is used up, NextStep picks a
 * sound by the surface under the feet.
 */
#include "kits/shooter/FPSMotor.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/EnumNames.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"

namespace ashfront {

void FPSMotor::Start() {
    geometry_.Collect(host().objects());
    // A start point overlapping a box puts the player beside it instead.
    Transform& transform = gameObject().transform();
    transform.SetPosition(geometry_.MoveUpright(transform.position(), Vector3::Zero(), radius_, height_));
    input_ = Ref<PlayerInput>(ShooterKit::Input(gameObject()));
    body_ = Ref<PlayerBody>(ShooterKit::Body(gameObject()));
    weapons_ = Ref<WeaponsHolder>(ShooterKit::Weapons(gameObject()));
}

void FPSMotor::Update() {
    const PlayerInput* input = input_.get();
    if (!input) return;
    const Vector2 move = input->move();
    if (move.x == 0.0f && move.y == 0.0f) return;
    if (const PlayerBody* body = body_.get(); body && body->dead()) return;

    Transform& transform = gameObject().transform();
    Vector3 forward = transform.forward();
    forward.y = 0.0f;
    forward = forward.Normalized();
    // A quarter turn of the flattened heading: forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 right{forward.z, 0.0f, -forward.x};
    float speed = walkSpeed_;
    if (const WeaponsHolder* weapons = weapons_.get(); weapons && weapons->aiming()) speed *= aimingSpeedFactor_;
    const Vector3 step = (right * move.x + forward * move.y) * (speed * host().frames().deltaTime());
    const Vector3 from = transform.position();
    const Vector3 to = geometry_.MoveUpright(from, step, radius_, height_);
    transform.SetPosition(to);
    // Measured to where the player ended up, not by the step asked for, so sliding along a wall
    // counts just the ground gained.
    strideLeft_ -= Vector3{to.x - from.x, 0.0f, to.z - from.z}.Length();
    if (strideLeft_ <= 0.0f) {
        // The overshoot carries into the next stride: 0.2 m left and 0.3 m walked gives -0.1, then
        // 1.4 with a 1.5 m stride.
        strideLeft_ += strideLength_;
        // A frame that covers more than a whole stride starts afresh, with one sound.
        if (strideLeft_ <= 0.0f) strideLeft_ = strideLength_;
        if (SoundSource* sound = NextStep(to)) sound->Play();
    }
}

SoundSource* FPSMotor::NextStep(Vector3 feet) {
    const GameObject* steps = footsteps_.get();
    const std::optional<Surface> underfoot = geometry_.SurfaceUnder(feet);
    const GameObject* surface = steps && underfoot ? steps->FindChild(EnumName(*underfoot)) : nullptr;
    std::vector<SoundSource*> choices;
    if (surface)
        for (std::size_t i = 0; i < surface->childCount(); ++i)
            if (auto* sound = surface->child(i).GetComponent<SoundSource>()) choices.push_back(sound);
    if (choices.empty()) return footstepSound_.get();
    // The last step is dropped only when another remains, so a surface with a single sound is
    // still heard and the random range is never empty.
    if (choices.size() > 1) std::erase(choices, lastStep_.get());
    SoundSource* step = choices[static_cast<std::size_t>(host().shell().RandomRange(0, static_cast<int>(choices.size())))];
    lastStep_ = Ref<SoundSource>(step);
    return step;
}

void FPSMotor::Reflect(TypeBuilder<FPSMotor>& type) {
    type.Field("walkSpeed", &FPSMotor::walkSpeed_)
        .Field("aimingSpeedFactor", &FPSMotor::aimingSpeedFactor_)
        .Field("radius", &FPSMotor::radius_,
               [](const float& r) { return std::string(r > 0.0f ? "" : "must be more than 0"); })
        .Field("height", &FPSMotor::height_)
        .Field("strideLength", &FPSMotor::strideLength_,
               [](const float& metres) { return std::string(metres > 0.0f ? "" : "must be more than 0"); })
        .Field("footstepSound", &FPSMotor::footstepSound_)
        .Field("footsteps", &FPSMotor::footsteps_);
}

}  // namespace ashfront
