/*
 * Drives the player by writing look, moves, trigger and key presses into its PlayerInput. Update
 * keeps or rechooses a target, then either stands and aims at it or hands over to Approach, which
 * steers round boxes and out of dead ends. Rearm comes last and may take back the trigger set
 * earlier in the frame. The target is held as an index into the weapons' target list, with -1 for
 * none, and the calmest spread noted by Steady is what InReach measures by.
 */
#include "kits/shooter/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kits/shooter/FPSMotor.h"
#include "kits/shooter/FPSWeapons.h"
#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"

namespace ashfront {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kHeadway = 0.15f;      // metres that count as making way
constexpr float kSideStepTime = 0.8f;  // seconds of a side-step
constexpr float kWalkingCone = 60.0f;  // degrees off the way within which it walks on
constexpr float kKneeHeight = 0.5f;    // the height it looks for boxes in its way at
constexpr float kLookAhead = 2.5f;     // metres ahead that a box counts as in the way
constexpr float kCornerClearance = 0.4f;
constexpr float kCornerReached = 0.4f;
constexpr float kDetourTime = 5.0f;  // seconds to reach a corner before thinking again

// Takes a vector of unit length, whose y is then the sine of its elevation: 0.5 gives 30 degrees.
// The clamp keeps a rounding error past 1 from turning asin into NaN.
float ElevationDegrees(Vector3 unit) { return std::asin(std::clamp(unit.y, -1.0f, 1.0f)) * kRadToDeg; }

}  // namespace

bool AutoplayBot::TakeOver(ObjectRuntime& objects) {
    GameObject* player = ShooterKit::FindPlayer(objects);
    if (!player) return false;
    // The check lets TakeOver be called again without adding a second bot.
    if (!player->GetComponent<AutoplayBot>()) player->AddComponent<AutoplayBot>();
    return true;
}

void AutoplayBot::Start() {
    GameObject& player = gameObject();
    input_ = Ref<PlayerInput>(ShooterKit::Input(player));
    look_ = Ref<LookController>(ShooterKit::Look(player));
    body_ = Ref<PlayerBody>(ShooterKit::Body(player));
    if (GameObject* weapons = player.FindChild(ShooterKit::kWeaponsObject))
        weapons_ = Ref<FPSWeapons>(weapons->GetComponent<FPSWeapons>());
    motor_ = Ref<FPSMotor>(player.GetComponent<FPSMotor>());
    lastPlace_ = player.transform().position();
}

void AutoplayBot::Update() {
    PlayerInput* input = input_.get();
    if (!input) return;
    const PlayerBody* body = body_.get();
    if (!weapons_ || !look_ || (body && body->dead())) {
        Idle();
        return;
    }
    // The bot chooses each shot itself, waiting for the gun to steady; the gun's own auto fire
    // (a player's setting, applied when the level starts) would spray it away.
    weapons_->SetAutoFire(false);
    const float seconds = host().frames().deltaTime();
    // With no time passed nothing can turn or count down, so the input stays as the last frame
    // left it.
    if (seconds <= 0.0f) return;

    const Vector3 eye = look_->gameObject().transform().position();
    const auto& targets = weapons_->targets().targets();
    retargetLeft_ -= seconds;
    // The test for a negative index must stand before the lookup, which would otherwise read
    // outside the list.
    if (retargetLeft_ <= 0.0f || target_ < 0 || !TargetSet::Alive(targets[static_cast<std::size_t>(target_)])) {
        retargetLeft_ = retargetInterval_;
        ChooseTarget(eye);
    }
    if (target_ < 0) {
        Idle();
        return;
    }
    const Vector3 aim = TargetSet::AimPoint(targets[static_cast<std::size_t>(target_)]);
    // Called on its own line rather than inside a condition, so the calmest spread is brought up
    // to date before InReach uses it, and also on frames spent walking.
    const bool steady = Steady();
    if (!weapons_->geometry().Blocked(eye, aim) && InReach(Vector3::Distance(eye, aim))) {
        input->SetMove({});
        // Face stands first because it also turns the view; behind a false steady it would be
        // skipped and the aim would stop following the target.
        input->SetFireHeld(Face(aim, false, seconds) <= aimTolerance_ && steady);
        // Standing to shoot is not being stuck, so the count and the place it is measured from
        // start afresh.
        sinceHeadway_ = 0.0f;
        lastPlace_ = gameObject().transform().position();
    } else {
        input->SetFireHeld(false);
        Approach(aim, seconds);
    }
    Rearm();
}

void AutoplayBot::ChooseTarget(Vector3 eye) {
    const auto& targets = weapons_->targets().targets();
    const LevelGeometry& geometry = weapons_->geometry();
    int nearestSeen = -1;
    int nearest = -1;
    float nearestSeenDistance = 0.0f;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!TargetSet::Alive(targets[i])) continue;
        const Vector3 aim = TargetSet::AimPoint(targets[i]);
        const float distance = Vector3::Distance(eye, aim);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
        // The distance is compared before the sight line, which spares a geometry test for targets
        // that could not win. The nearest target of all is the fallback when none is in sight.
        if ((nearestSeen < 0 || distance < nearestSeenDistance) && !geometry.Blocked(eye, aim)) {
            nearestSeen = static_cast<int>(i);
            nearestSeenDistance = distance;
        }
    }
    target_ = nearestSeen >= 0 ? nearestSeen : nearest;
}

float AutoplayBot::Face(Vector3 point, bool levelView, float seconds) {
    const Transform& camera = look_->gameObject().transform();
    const Vector3 forward = camera.forward();
    const Vector3 wanted = (point - camera.position()).Normalized();

    // Sideways: the signed angle between the two headings on the ground, positive to the right.
    const Vector3 flatForward = Vector3{forward.x, 0.0f, forward.z}.Normalized();
    const Vector3 flatWanted = Vector3{wanted.x, 0.0f, wanted.z}.Normalized();
    // The cross product's y carries the sine and the dot product the cosine, so atan2 gives the
    // full signed range: facing +z and wanting +x gives 90.
    const float yaw = std::atan2(flatForward.Cross(flatWanted).y, flatForward.Dot(flatWanted)) * kRadToDeg;
    const float up = (levelView ? 0.0f : ElevationDegrees(wanted)) - ElevationDegrees(forward);

    // The limit holds for each axis apart: 360 degrees per second over 0.02 s allows 7.2 degrees.
    // Dividing by the degrees per unit undoes the scaling the camera applies to look input; a
    // sensitivity of zero would divide by zero, so no look is added then.
    const float most = turnSpeed_ * seconds;
    const float degreesPerUnit = look_->sensitivity() * LookController::kDegreesPerLookUnit;
    if (degreesPerUnit > 0.0f)
        input_->AddLook({std::clamp(yaw, -most, most) / degreesPerUnit, std::clamp(up, -most, most) / degreesPerUnit});
    if (levelView) return std::fabs(yaw);
    // Measured from the view as it was before this frame's turn, like the sideways angle above.
    return std::acos(std::clamp(forward.Dot(wanted), -1.0f, 1.0f)) * kRadToDeg;
}

bool AutoplayBot::Steady() {
    const float spread = weapons_->spreadDegrees();
    // Another slot starts a new record, since one gun's calm spread says nothing about the next
    // one's.
    if (weapons_->currentWeaponSlot() != calmSlot_ || spread < calmest_) {
        calmSlot_ = weapons_->currentWeaponSlot();
        calmest_ = spread;
    }
    // A calmest spread of 2 degrees passes up to 3. The small addend leaves some room when the
    // calmest is 0.
    return spread <= calmest_ * 1.5f + 1e-3f;
}

bool AutoplayBot::InReach(float distance) const {
    constexpr float kBodyHalfWidth = 0.3f;  // metres
    // A calm cone of 1 degree widens to 0.3 m at about 17 m, so a target farther off is approached
    // first.
    return std::tan(calmest_ * std::numbers::pi_v<float> / 180.0f) * distance <= kBodyHalfWidth;
}

void AutoplayBot::Rearm() {
    const Weapon* weapon = weapons_->weaponInHand();
    const int slot = weapons_->currentWeaponSlot();
    const bool gunInHand = weapon && slot != WeaponsHolder::kGrenadeSlot;
    if (gunInHand && weapon->bulletsInMagazine() > 0) return;
    // Overrides the trigger Update may just have set, as there is nothing to fire.
    input_->SetFireHeld(false);
    if (gunInHand && weapon->ammo() > 0) {
        // The return below holds during a reload too, so the bot waits for it instead of changing
        // guns.
        if (!weapons_->reloading()) input_->PressReload();
        return;
    }
    // This one is dry, or no gun is in hand: take up a gun that has something left.
    for (int other = 0; other < weapons_->weaponCount(); ++other) {
        if (other == slot || other == WeaponsHolder::kGrenadeSlot) continue;
        const Weapon* candidate = weapons_->weaponIn(other);
        // Rounds in the magazine and in reserve both count, and the lowest slot that qualifies
        // wins. When none does, nothing is pressed.
        if (candidate && candidate->haveWeapon() && candidate->bulletsInMagazine() + candidate->ammo() > 0) {
            input_->PressWeaponSlot(other);
            return;
        }
    }
}

void AutoplayBot::Approach(Vector3 goal, float seconds) {
    const Vector3 feet = gameObject().transform().position();
    // Measured from the last noted place, not from the last frame: at 3 m/s and 0.02 s a frame
    // covers 0.06 m, which reaches 0.15 m on the third.
    if (Vector3::Distance(feet, lastPlace_) >= kHeadway) {
        lastPlace_ = feet;
        sinceHeadway_ = 0.0f;
    } else if ((sinceHeadway_ += seconds) >= stuckTime_) {
        sinceHeadway_ = 0.0f;
        sideStepLeft_ = kSideStepTime;
        // The side flips at each stall, so if one side does not help the next attempt tries the
        // other.
        sideStepDirection_ = -sideStepDirection_;
        detouring_ = false;
    }
    if (detouring_) {
        detourLeft_ -= seconds;
        const Vector3 left = detour_ - feet;
        if (detourLeft_ <= 0.0f || Vector3{left.x, 0.0f, left.z}.Length() < kCornerReached) detouring_ = false;
    }
    // Also runs in the frame a corner is reached or given up, so the walk goes straight on to the
    // next corner or the goal.
    if (!detouring_) PlanDetour(feet, goal);

    const float offHeading = Face(detouring_ ? detour_ : goal, true, seconds);
    if (sideStepLeft_ > 0.0f) {
        sideStepLeft_ -= seconds;
        input_->SetMove({sideStepDirection_, 0.3f});
    } else {
        // Turn first when the way lies well off to one side.
        input_->SetMove({0.0f, offHeading < kWalkingCone ? 1.0f : 0.0f});
    }
}

void AutoplayBot::PlanDetour(Vector3 feet, Vector3 goal) {
    const LevelGeometry& geometry = weapons_->geometry();
    const Vector3 knee = feet + Vector3::Up() * kKneeHeight;
    const Vector3 flat{goal.x - feet.x, 0.0f, goal.z - feet.z};
    const float distance = flat.Length();
    if (distance < 1e-3f) return;
    RayHit hit;
    // The ray ends at the goal when that is nearer than the look-ahead, so a box behind it causes
    // no detour. A hit that carries no box has no corners to walk round.
    if (!geometry.Raycast(knee, flat / distance, std::min(distance, kLookAhead), hit) || !hit.box) return;

    const Aabb& box = *hit.box;
    // Corners are pushed out by the body's radius and some clearance: with 0.35 + 0.4 = 0.75, a
    // box from x 2 to 4 gives corners at 1.25 and 4.75.
    const float margin = (motor_ ? motor_->radius() : 0.35f) + kCornerClearance;
    const Vector3 corners[4] = {{box.min.x - margin, feet.y, box.min.z - margin},
                                {box.min.x - margin, feet.y, box.max.z + margin},
                                {box.max.x + margin, feet.y, box.min.z - margin},
                                {box.max.x + margin, feet.y, box.max.z + margin}};
    // Put at the height of the feet so that the path lengths compare ground distance alone.
    const Vector3 flatGoal{goal.x, feet.y, goal.z};
    float shortest = 0.0f;
    for (const Vector3& corner : corners) {
        // Standing at a corner already, the way on is round the next one.
        if (Vector3::Distance(feet, corner) < kCornerReached) continue;
        if (geometry.Blocked(knee, corner + Vector3::Up() * kKneeHeight)) continue;
        const float length = Vector3::Distance(feet, corner) + Vector3::Distance(corner, flatGoal);
        // Approach calls this with detouring_ false, so here the flag also means that a corner has
        // been found: the first usable one is taken, later ones must be shorter. With none usable
        // it stays false and the bot heads for the goal.
        if (!detouring_ || length < shortest) {
            detour_ = corner;
            shortest = length;
            detouring_ = true;
            detourLeft_ = kDetourTime;
        }
    }
}

void AutoplayBot::Idle() {
    input_->SetFireHeld(false);
    input_->SetMove({});
}

void AutoplayBot::Reflect(TypeBuilder<AutoplayBot>& type) {
    type.Field("turnSpeed", &AutoplayBot::turnSpeed_)
        .Field("aimTolerance", &AutoplayBot::aimTolerance_)
        .Field("retargetInterval", &AutoplayBot::retargetInterval_)
        .Field("stuckTime", &AutoplayBot::stuckTime_);
}

}  // namespace ashfront
