#include "kits/shooter/Gun.h"

#include "kits/shooter/ShotContext.h"
#include "kits/shooter/TargetSet.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/kits/ShotMarks.h"
#include "platform/objects/GameObject.h"

namespace ashfront {

ShotResult Gun::Fire(const ShotContext& shot) {
    SetBulletsInMagazine(bulletsInMagazine() - 1);
    BeginCooldown();
    PlayFireSound();
    const bool tracer = shot.marks.Fired(fireInterval());

    // What stops the bullet short of its range: the nearest box or the ground.
    float reach = range();
    bool struck = false;
    Vector3 normal = Vector3::Up();
    Surface surface = shot.groundSurface;
    if (RayHit wall; shot.geometry.Raycast(shot.origin, shot.direction, reach, wall)) {
        reach = wall.distance;
        struck = true;
        normal = wall.normal;
        surface = wall.box ? shot.geometry.SurfaceOf(wall).value_or(shot.boxSurface) : shot.groundSurface;
    }

    TargetSet::Strike strike;
    const bool hit = shot.targets.Raycast(shot.origin, shot.direction, reach, strike);
    const Vector3 end = shot.origin + shot.direction * (hit ? strike.distance : reach);
    if (tracer) shot.marks.AddTracer(shot.origin, end);
    if (!hit) {
        if (struck) shot.marks.Struck(end, normal, surface);
        return ShotResult::Missed;
    }
    // The hit puff bursts back towards the gun from the point hit.
    shot.marks.Struck(end, -shot.direction, Surface::Flesh);
    // The distance the kill is credited with runs from the gun to the character, not to the part.
    const float distance = Vector3::Distance(strike.damage->gameObject().transform().position(), shot.origin);
    strike.damage->ApplyDamage(damage(), strike.box->part(), distance, shot.killerTag);
    return strike.damage->dead() ? ShotResult::Killed : ShotResult::Hit;
}

}  // namespace ashfront
