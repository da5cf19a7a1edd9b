#pragma once

#include "platform/kits/LevelGeometry.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SoundSource.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

class PlayerBody;
class PlayerInput;
class WeaponsHolder;

// Walks the player (this object, at its feet) by the move input along its heading, as an upright
// cylinder that slides along the level's boxes. Aiming through the sights slows the walk. A
// footstep sounds at every stride of ground covered, so a faster walk steps more often and one
// held by a wall is silent. A step sounds like what is underfoot: `footsteps` holds a child per
// surface, named as scenes name it ("sand", "metal"...), with that surface's steps under it, one
// of them picked at random each stride but never the one heard last; on a surface with none,
// `footstepSound` plays.
class FPSMotor : public Behaviour {
public:
    void Start() override;
    void Update() override;

    float radius() const { return radius_; }

    static void Reflect(TypeBuilder<FPSMotor>& type);

private:
    // The step for the surface under these feet.
    SoundSource* NextStep(Vector3 feet);

    float walkSpeed_ = 4.5f;
    float aimingSpeedFactor_ = 0.5f;
    float radius_ = 0.35f;
    float height_ = 1.8f;
    float strideLength_ = 1.5f;  // metres between footsteps
    Ref<SoundSource> footstepSound_;
    Ref<GameObject> footsteps_;
    Ref<SoundSource> lastStep_;
    float strideLeft_ = 0.0f;
    LevelGeometry geometry_;
    Ref<PlayerInput> input_;
    Ref<PlayerBody> body_;
    Ref<WeaponsHolder> weapons_;
};

}  // namespace ashfront
