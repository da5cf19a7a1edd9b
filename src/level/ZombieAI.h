#pragma once

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/TypeBuilder.h"

namespace ashfront {

// A melee enemy: walks straight at the object named "Target" and plays its attack when close.
// It does no damage by itself; the attack animation (and what the scene hangs on it) does.
class ZombieAI : public Behaviour {
public:
    static constexpr float kReach = 2.0f;
    // Per frame, whatever the frame time or the time scale.
    static constexpr float kStep = 0.02f;
    static constexpr float kCheckPeriodSeconds = 2.0f;

    Ref<Animator> AnimatorComponent;
    Ref<GameObject> Target;
    float dist = 0.0f;

    void Start() override;
    void Update() override;

    void MoveTowardsTargert();
    void AnimController();
    void DieZombie();

    static void Reflect(TypeBuilder<ZombieAI>& type);

private:
    float DistanceToTarget() const;
    void LogDistance() const;
};

}  // namespace ashfront
