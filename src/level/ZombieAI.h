#pragma once

#include <optional>

#include "level/BoxSteering.h"
#include "platform/kits/Animator.h"
#include "platform/kits/EnemyBrain.h"
#include "platform/kits/PlayerBody.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A melee enemy: walks at the ground under the object named "Target", round the level's boxes,
// and lunges when close. A lunge winds up first (the attack animation plays), then lands on the
// player's body through the shooter kit, as a soldier's shot does, if the player is still within
// its reach; a cooldown follows before the next. So a player who stands still is worn down and
// one who keeps moving steps out of most lunges. It lives in game time, so it stands still while
// the game is paused, and a dead one stays where it fell. Its animator hears "Hit" when a wound
// leaves it standing, and "Die" (through DieZombie) when its hit points run out.
class ZombieAI : public EnemyBrain {
public:
    // On the ground, from its feet to the target's: where it stops walking and lunges.
    static constexpr float kReach = 2.0f;
    // How far the lunge carries: a player who stepped less than this far off is still struck.
    static constexpr float kLungeReach = 2.5f;
    // Metres per second of game time: a fiftieth of a metre a frame at 60 frames a second.
    static constexpr float kWalkSpeed = 1.2f;
    static constexpr float kRadius = 0.35f;
    static constexpr float kHeight = 1.8f;

    Ref<Animator> AnimatorComponent;
    Ref<GameObject> Target;
    float dist = 0.0f;

    void Start() override;
    void Update() override;

    State state() const override { return state_; }
    bool aiEnabled() const override { return aiEnabled_; }
    void SetAiEnabled(bool enabled) override { aiEnabled_ = enabled; }

    float lungeDamage() const { return lungeDamage_; }

    void MoveTowardsTargert();
    // Starts a lunge when the target is within reach and the last one has cooled down.
    void AnimController();
    void DieZombie();

    static void Reflect(TypeBuilder<ZombieAI>& type);

private:
    bool Dead() const;
    // Distance on the ground: the target's point is held at chest height, the enemy's at its feet.
    float DistanceToTarget() const;
    void CueWounds();
    void LogDistance() const;
    void Land();

    // What the scene sets.
    float lungeDamage_ = 12.0f;    // hit points a lunge that lands takes
    float windUp_ = 0.5f;          // seconds from the start of a lunge to its blow
    float lungeCooldown_ = 1.0f;   // seconds after a blow before the next lunge
    bool aiEnabled_ = true;

    BoxSteering steering_{kRadius, kHeight};
    Ref<PlayerBody> player_;
    State state_ = State::Idle;
    float windUpLeft_ = 0.0f;  // more than 0 while a lunge is winding up
    float cooldownLeft_ = 0.0f;
    // Its hit points as the last frame left them, so a wound is told once.
    std::optional<float> hitPointsSeen_;
};

}  // namespace ashfront
