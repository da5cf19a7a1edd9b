#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/kits/Animator.h"
#include "platform/kits/EnemyBrain.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SoundSource.h"
#include "platform/reflection/EnumNames.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

class EnemyDamage;
class PlayerBody;

// A soldier's conduct. It sees the player within its sight range when no solid box is in the way
// (while idle, only within its view cone), and is alerted by any damage. Idle, it waits; chasing,
// it runs to where it last saw the player; attacking, it faces the player and shoots, and keeps
// moving: strafing from side to side at no less than its keep distance, or hiding behind a box
// tall enough and stepping out past its edge to shoot, then running on to the next box. A soldier
// that holds its post (a marksman on a roof) only turns and shoots. Spotting the player takes
// it a moment, longer the farther away the player is. A shot hits with the chance of its
// accuracy, less at long range and less again at a player on the move, drawn from the game's
// seeded random numbers, so a run can be played again; a wall between takes it. Everything runs
// on game time. An Animator beside it hears its state as the integer "State" (0 idle, 1 chasing,
// 2 attacking, 3 dead); how it moves as "Gait" (0 standing, 1 walking, 2 running) and "Crouch"
// (1 while it hides behind cover); how it fell as "Fall" (0 standing, 1 forwards from a shot in
// the back, 2 backwards from one in front, 3 crumpled by a head shot); the trigger "Fire" for
// each shot and, when it is hurt, "HitFront", "HitBack", "HitLeft" or "HitRight", the side the
// player hurt it from.
class EnemyAI : public EnemyBrain {
public:
    enum class Tactic { Strafe, Cover, Hold };

    void Start() override;
    void Update() override;

    State state() const override { return state_; }
    bool aiEnabled() const override { return aiEnabled_; }
    void SetAiEnabled(bool enabled) override { aiEnabled_ = enabled; }

    bool seesPlayer() const { return seesPlayer_; }

    static void Reflect(TypeBuilder<EnemyAI>& type);

private:
    enum class CoverPhase { Seek, Hidden, Exposed };

    void Think();
    // What the Animator hears of the frame.
    void Report(float seconds, Vector3 before);
    // The trigger of a hit from the player where it stands now, and the way a kill falls.
    const char* HitTrigger() const;
    std::int32_t FallNow() const;
    void Perceive(float seconds);
    void EnterAttack();
    void Chase(float seconds);
    void Attack(float seconds);
    void Strafe(Vector3 towardsPlayer, float distance, float seconds);
    void TakeCover(float seconds);
    bool FindCover();
    void Shoot(float distance);
    // The chance of a shot to hit a player at that distance, given how fast the player moves.
    float HitChance(float distance) const;
    // Moves along a ground direction of unit length; answers how far it got.
    float Walk(Vector3 direction, float speed, float seconds);
    // Moves towards a point on the ground; answers how far is left.
    float WalkTo(Vector3 point, float speed, float seconds);
    // Turns about the up axis towards point; answers whether it now faces it within the fire cone.
    bool TurnTowards(Vector3 point, float seconds);
    Vector3 Feet() const;
    Vector3 Eye() const;

    // What the scene sets.
    float sightRange_ = 30.0f;
    float viewAngle_ = 120.0f;  // degrees, the whole cone
    float attackRange_ = 18.0f;
    float keepDistance_ = 4.0f;
    float eyeHeight_ = 1.6f;
    float runSpeed_ = 3.5f;
    float strafeSpeed_ = 2.0f;
    float turnSpeed_ = 270.0f;  // degrees per second
    float fireCone_ = 15.0f;    // degrees off the player within which it fires
    float accuracy_ = 0.35f;    // chance of a shot to hit, 0..1
    float shotDamage_ = 6.0f;
    float fireInterval_ = 0.9f;
    float reactionTime_ = 0.4f;     // seconds to spot a player close by; more the farther off
    float accurateRange_ = 8.0f;    // metres within which its accuracy is whole
    float farAccuracy_ = 0.35f;     // the share of its accuracy left at its sight range
    float movingAccuracy_ = 0.55f;  // the share left when the player runs
    float loseSightTime_ = 3.0f;
    float perceptionInterval_ = 0.1f;
    float radius_ = 0.35f;
    float height_ = 1.8f;
    Tactic tactic_ = Tactic::Strafe;
    float coverReach_ = 8.0f;
    float coverHeight_ = 1.0f;
    float coverTime_ = 1.5f;
    float exposedTime_ = 2.0f;
    bool aiEnabled_ = true;
    Ref<SoundSource> fireSound_;

    // What it works out.
    LevelGeometry geometry_;
    Ref<EnemyDamage> damage_;
    Ref<Animator> animator_;
    Ref<PlayerBody> player_;
    Ref<GameObject> playerObject_;
    State state_ = State::Idle;
    bool seesPlayer_ = false;
    Vector3 lastKnown_;
    Vector3 playerLastPlace_;
    float playerSpeed_ = 0.0f;
    float sinceSeen_ = 0.0f;
    float perceptionLeft_ = 0.0f;
    float cooldown_ = 0.0f;
    int hurtSeen_ = 0;
    float askedSpeed_ = 0.0f;  // the speed asked of the last move this frame, 0 for none
    std::int32_t fall_ = 0;
    float strafeDirection_ = 1.0f;
    float strafeLeft_ = 0.0f;
    bool coverFound_ = false;
    CoverPhase phase_ = CoverPhase::Seek;
    float phaseLeft_ = 0.0f;
    const Aabb* coverBox_ = nullptr;  // the box hidden behind last, left for another next time
    Vector3 coverPoint_;
    Vector3 peekPoint_;
};

template <>
struct EnumNames<EnemyAI::Tactic> {
    static constexpr std::array names{std::pair{EnemyAI::Tactic::Strafe, std::string_view("Strafe")},
                                      std::pair{EnemyAI::Tactic::Cover, std::string_view("Cover")},
                                      std::pair{EnemyAI::Tactic::Hold, std::string_view("Hold")}};
};

}  // namespace ashfront
