#pragma once

#include <optional>

#include "platform/kits/Animator.h"
#include "platform/kits/EnemyBrain.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A melee enemy: walks straight at the ground under the object named "Target" and plays its
// attack when close. It does no damage by itself; the attack animation (and what the scene hangs
// on it) does. It walks in game time, so it stands still while the game is paused, and a dead
// one stays where it fell. Its animator hears "Hit" when a wound leaves it standing, and "Die"
// (through DieZombie) when its hit points run out.
class ZombieAI : public EnemyBrain {
public:
    static constexpr float kReach = 2.0f;
    // Metres per second of game time: a fiftieth of a metre a frame at 60 frames a second.
    static constexpr float kWalkSpeed = 1.2f;
    static constexpr float kCheckPeriodSeconds = 2.0f;

    Ref<Animator> AnimatorComponent;
    Ref<GameObject> Target;
    float dist = 0.0f;

    void Start() override;
    void Update() override;

    State state() const override { return state_; }
    bool aiEnabled() const override { return aiEnabled_; }
    void SetAiEnabled(bool enabled) override { aiEnabled_ = enabled; }

    void MoveTowardsTargert();
    void AnimController();
    void DieZombie();

    static void Reflect(TypeBuilder<ZombieAI>& type);

private:
    bool Dead() const;
    // Distance on the ground: the target's point is held at chest height, the enemy's at its feet.
    float DistanceToTarget() const;
    void CueWounds();
    void LogDistance() const;

    State state_ = State::Idle;
    bool aiEnabled_ = true;
    // Its hit points as the last frame left them, so a wound is told once.
    std::optional<float> hitPointsSeen_;
};

}  // namespace ashfront
