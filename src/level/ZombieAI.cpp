/*
 * Drives a melee enemy from Update, one decision a frame: wounds and death come first, then a
 * lunge already winding up, and only then the choice between walking and a new lunge. Two timers
 * carry a lunge across frames: AnimController starts the wind-up, Land ends it and starts the
 * cooldown. All distances are taken at the height of the enemy's feet.
 */
#include "level/ZombieAI.h"

#include <algorithm>
#include <string>

#include "platform/kits/NPCDamage.h"
#include "platform/kits/ShooterKit.h"
#include "platform/reflection/FloatText.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

namespace {

Vector3 GroundUnder(Vector3 point, float groundHeight) { return {point.x, groundHeight, point.z}; }

// A NaN fails the comparison as well, so it gets the message too.
std::string NotNegative(const float& figure) { return figure >= 0.0f ? "" : "must not be negative"; }

}  // namespace

// An object without an NPCDamage component never counts as dead.
bool ZombieAI::Dead() const {
    const NPCDamage* damage = gameObject().GetComponent<NPCDamage>();
    return damage && damage->hitPoints() == 0.0f;
}

// Height is left out: a target 2 m off and 1.2 m up measures 2.0, within kReach, where the
// straight line would be 2.33 and keep the enemy walking.
float ZombieAI::DistanceToTarget() const {
    const Vector3 feet = gameObject().transform().position();
    return Vector3::Distance(feet, GroundUnder(Target->transform().position(), feet.y));
}

void ZombieAI::LogDistance() const {
    AppShell& shell = host().shell();
    if (!shell.debugLogging()) return;  // a line every frame: only when asked for
    char text[64] = "Distance to other: ";
    // Leaves out the terminating zero, so the number is written straight after the text.
    constexpr std::size_t prefix = sizeof("Distance to other: ") - 1;
    const char* end = FloatText::Write(text + prefix, text + sizeof text, dist);
    shell.Log(LogLevel::Debug, std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Compares with the previous frame: a fall from 100 to 88 triggers once, while healing and the
// first sight of the hit points are only recorded. A fall to 0 is left to DieZombie.
void ZombieAI::CueWounds() {
    const NPCDamage* damage = gameObject().GetComponent<NPCDamage>();
    if (!damage) return;
    const float hitPoints = damage->hitPoints();
    if (hitPointsSeen_ && hitPoints < *hitPointsSeen_ && hitPoints > 0.0f) {
        if (Animator* animator = AnimatorComponent.get()) animator->SetTrigger("Hit");
    }
    hitPointsSeen_ = hitPoints;
}

void ZombieAI::Start() {
    AnimatorComponent->SetInteger("AnimState", 0);
    Target = Ref<GameObject>(host().objects().Find("Target"));
    // Without a player this stays empty, and lunges still play but strike nobody.
    if (GameObject* player = ShooterKit::FindPlayer(host().objects())) player_ = Ref<PlayerBody>(ShooterKit::Body(*player));
    steering_.Collect(host().objects());
    if (Target) dist = DistanceToTarget();
}

void ZombieAI::Update() {
    CueWounds();
    if (Dead()) {
        // Drops a lunge in progress, so a blow cannot land after death.
        windUpLeft_ = 0.0f;
        // Its body falls where it stands.
        if (state_ != State::Dead) DieZombie();
        return;
    }
    // Both timers stand still while the AI is off, so an interrupted lunge resumes when it is
    // switched on again.
    if (!aiEnabled_ || !Target) return;
    const float seconds = host().frames().deltaTime();
    dist = DistanceToTarget();
    LogDistance();
    // While winding up it neither walks nor turns, which gives the player time to step away.
    if (windUpLeft_ > 0.0f) {
        windUpLeft_ -= seconds;
        if (windUpLeft_ <= 0.0f) Land();
        return;
    }
    cooldownLeft_ = std::max(cooldownLeft_ - seconds, 0.0f);
    if (dist > kReach)
        MoveTowardsTargert();
    else
        AnimController();
}

void ZombieAI::MoveTowardsTargert() {
    const GameObject* target = Target.get();
    if (!target) return;
    state_ = State::Chase;
    AnimatorComponent->SetInteger("AnimState", 1);
    Transform& self = gameObject().transform();
    const Vector3 feet = self.position();
    const Vector3 waypoint = steering_.Waypoint(feet, GroundUnder(target->transform().position(), feet.y));
    self.LookAt(waypoint);
    self.SetPosition(steering_.Step(feet, waypoint, kWalkSpeed * host().frames().deltaTime()));
}

// Also reachable by its reflected name, so it repeats Update's checks rather than relying on them;
// a call during a wind-up or cooldown does nothing.
void ZombieAI::AnimController() {
    if (!aiEnabled_ || Dead() || !Target || windUpLeft_ > 0.0f || cooldownLeft_ > 0.0f) return;
    dist = DistanceToTarget();
    if (dist > kReach) return;
    state_ = State::Attack;
    Transform& self = gameObject().transform();
    self.LookAt(GroundUnder(Target->transform().position(), self.position().y));
    AnimatorComponent->SetInteger("AnimState", 3);
    AnimatorComponent->SetTrigger("Attack");
    // A wind-up above 0 is what marks a lunge as under way, so a windUp of 0 still needs a tiny
    // value for Update to reach Land on a later frame.
    windUpLeft_ = std::max(windUp_, 1e-6f);
}

void ZombieAI::Land() {
    windUpLeft_ = 0.0f;
    // Set before the checks, so a miss costs the same wait as a hit. With the default times,
    // lunges start about 1.5 s apart.
    cooldownLeft_ = lungeCooldown_;
    PlayerBody* body = player_.get();
    if (!body || body->dead() || DistanceToTarget() > kLungeReach) return;
    body->ApplyDamageFrom(lungeDamage_, gameObject().transform().position());
}

void ZombieAI::DieZombie() {
    host().shell().Log("die");
    // Update calls this only while the state is not yet Dead, so setting it here keeps the death
    // from being triggered again each frame.
    state_ = State::Dead;
    AnimatorComponent->SetInteger("AnimState", 3);
    AnimatorComponent->SetTrigger("Die");
}

void ZombieAI::Reflect(TypeBuilder<ZombieAI>& type) {
    type.Field("AnimatorComponent", &ZombieAI::AnimatorComponent)
        .Field("Target", &ZombieAI::Target)
        .Field("aiEnabled", &ZombieAI::aiEnabled_)
        .Field("lungeDamage", &ZombieAI::lungeDamage_, NotNegative)
        .Field("windUp", &ZombieAI::windUp_, NotNegative)
        .Field("lungeCooldown", &ZombieAI::lungeCooldown_, NotNegative)
        .Method("MoveTowardsTargert", &ZombieAI::MoveTowardsTargert)
        .Method("AnimController", &ZombieAI::AnimController)
        .Method("DieZombie", &ZombieAI::DieZombie);
}

}  // namespace ashfront
