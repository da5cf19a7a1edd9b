/*
 * Keeps grenades in a fixed set of slots that throws fill and fuses empty. Update moves each live
 * grenade one step and then burns its fuse; when that runs out, it frees the slot, deals the
 * damage and records the blast. The records last only until the next Update, so whoever shakes the
 * view by them has to read them before then.
 */
#include "kits/shooter/LiveGrenades.h"

#include <algorithm>

#include "kits/shooter/TargetSet.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/kits/PlayerBody.h"
#include "platform/objects/GameObject.h"

namespace ashfront {

namespace {

constexpr float kRestitution = 0.35f;
// The share of speed kept at a contact: a box scales the whole velocity by it, the ground only x
// and z.
constexpr float kFriction = 0.7f;
constexpr float kGrenadeRadius = 0.05f;

// How much of the centre damage reaches a point at distance from the blast.
float Falloff(float distance, float radius) { return radius > 0.0f ? std::max(0.0f, 1.0f - distance / radius) : 0.0f; }

}  // namespace

bool LiveGrenades::Throw(const Launch& launch) {
    for (Grenade& grenade : grenades_) {
        if (grenade.live) continue;
        // The launch is copied into the slot, so the blast uses the figures of the moment of the
        // throw, whatever becomes of the weapon since.
        grenade = {launch, launch.from, launch.velocity, launch.fuse, true};
        return true;
    }
    return false;
}

std::size_t LiveGrenades::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(grenades_.begin(), grenades_.end(), [](const Grenade& g) { return g.live; }));
}

std::optional<Vector3> LiveGrenades::InFlight(std::size_t slot) const {
    if (slot >= grenades_.size() || !grenades_[slot].live) return std::nullopt;
    return grenades_[slot].position;
}

float LiveGrenades::BlastShake(float distance, float radius) {
    const float reach = radius * kShakeReach;
    // For a radius of 5 the reach is 25, so a view 10 away shakes by 3 * (1 - 0.4) = 1.8 degrees.
    return reach > 0.0f ? kMostShake * std::max(0.0f, 1.0f - distance / reach) : 0.0f;
}

void LiveGrenades::Update(float seconds, const Surroundings& world) {
    // Cleared before the early return, so that an update of no length does not report the old
    // blasts again.
    blastCount_ = 0;
    if (seconds <= 0.0f) return;
    for (Grenade& grenade : grenades_) {
        if (!grenade.live) continue;
        Fly(grenade, seconds, world.geometry);
        grenade.fuseLeft -= seconds;
        if (grenade.fuseLeft <= 0.0f) {
            grenade.live = false;
            Explode(grenade, world);
            // A slot goes off at most once in an update and blasts_ has as many entries as there
            // are slots, so the index stays in range.
            blasts_[blastCount_++] = {grenade.position, grenade.launch.radius};
        }
    }
}

void LiveGrenades::Fly(Grenade& grenade, float seconds, const LevelGeometry& geometry) {
    grenade.velocity.y -= kGravity * seconds;
    const Vector3 step = grenade.velocity * seconds;
    const float length = step.Length();
    if (length > 1e-6f) {
        const Vector3 direction = step / length;
        RayHit hit;
        // The ray looks one radius past the step, because the position is the grenade's centre and
        // its skin touches first.
        if (geometry.Raycast(grenade.position, direction, length + kGrenadeRadius, hit)) {
            // Stop at the face and bounce off it, losing speed to the knock and the rub.
            grenade.position += direction * std::max(0.0f, hit.distance - kGrenadeRadius);
            const float into = grenade.velocity.Dot(hit.normal);
            // A speed of 10 into the face (into = -10) gains 13.5 along the normal and leaves at
            // 3.5, which friction then cuts to 2.45. A grenade already moving away is not turned
            // back.
            if (into < 0.0f) grenade.velocity -= hit.normal * ((1.0f + kRestitution) * into);
            grenade.velocity = grenade.velocity * kFriction;
        } else {
            grenade.position += step;
        }
    }
    // Checked after the box step whether or not a box was struck, so a bounce cannot leave the
    // grenade under the ground.
    const float ground = geometry.GroundHeight(grenade.position.x, grenade.position.z) + kGrenadeRadius;
    if (grenade.position.y < ground) {
        grenade.position.y = ground;
        if (grenade.velocity.y < 0.0f) grenade.velocity.y = -grenade.velocity.y * kRestitution;
        grenade.velocity.x *= kFriction;
        grenade.velocity.z *= kFriction;
    }
}

void LiveGrenades::Explode(const Grenade& grenade, const Surroundings& world) {
    const float radius = grenade.launch.radius;
    const float damage = grenade.launch.damage;
    for (const TargetSet::Target& target : world.targets.targets()) {
        if (!TargetSet::Alive(target)) continue;
        // One point stands for the whole character, both for its distance and for whether a box
        // shelters it.
        const Vector3 point = TargetSet::AimPoint(target);
        const float distance = Vector3::Distance(point, grenade.position);
        if (distance > radius || world.geometry.Blocked(grenade.position, point)) continue;
        NPCDamage& victim = *target.damage;
        // A blast strikes no part; the kill is still the thrower's, from where it was thrown.
        const float credited = Vector3::Distance(victim.gameObject().transform().position(), grenade.launch.thrownFrom);
        // At 2 from a blast of radius 5 the falloff is 0.6, so 100 at the centre deals 60.
        victim.ApplyDamage(damage * Falloff(distance, radius), std::string(), credited, world.killerTag);
    }
    // The thrower is not looked up in the target set but handed in, may be null, and is measured
    // at its object's position.
    if (PlayerBody* thrower = world.thrower; thrower && !thrower->dead()) {
        const Vector3 point = thrower->gameObject().transform().position();
        const float distance = Vector3::Distance(point, grenade.position);
        if (distance <= radius && !world.geometry.Blocked(grenade.position, point))
            thrower->ApplyDamageFrom(damage * Falloff(distance, radius), grenade.position);
    }
}

}  // namespace ashfront
