#include "kits/shooter/Gun.h"

#include "kits/shooter/ShotContext.h"
#include "kits/shooter/TargetSet.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/objects/GameObject.h"

namespace ashfront {

ShotResult Gun::Fire(const ShotContext& shot) {
    SetBulletsInMagazine(bulletsInMagazine() - 1);
    BeginCooldown();
    PlayFireSound();

    float reach = range();
    if (RayHit wall; shot.geometry.Raycast(shot.origin, shot.direction, reach, wall)) reach = wall.distance;
    TargetSet::Strike strike;
    if (!shot.targets.Raycast(shot.origin, shot.direction, reach, strike)) return ShotResult::Missed;
    // The distance the kill is credited with runs from the gun to the character, not to the part.
    const float distance = Vector3::Distance(strike.damage->gameObject().transform().position(), shot.origin);
    strike.damage->ApplyDamage(damage(), strike.box->part(), distance, shot.killerTag);
    return strike.damage->dead() ? ShotResult::Killed : ShotResult::Hit;
}

}  // namespace ashfront
