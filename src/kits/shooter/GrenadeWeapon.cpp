#include "kits/shooter/GrenadeWeapon.h"

#include "kits/shooter/LiveGrenades.h"
#include "kits/shooter/ShotContext.h"

namespace ashfront {

ShotResult GrenadeWeapon::Fire(const ShotContext& shot) {
    // Out of the hand, a little in front of the sights so it does not start inside the thrower.
    const Vector3 from = shot.origin + shot.direction * 0.5f;
    const Vector3 velocity = shot.direction * throwSpeed_ + Vector3::Up() * lift_;
    // A hand with every grenade in the air still takes its time.
    BeginCooldown();
    if (!shot.grenades.Throw({from, velocity, shot.origin, fuseTime_, damage(), range()})) return ShotResult::Missed;
    SetAmmo(ammo() - 1);
    if (SoundSource* pin = pinSound_.get()) pin->Play();
    PlayFireSound();
    return ShotResult::Missed;
}

void GrenadeWeapon::Reflect(TypeBuilder<GrenadeWeapon>& type) {
    ReflectWeapon(type);
    type.Field("throwSpeed", &GrenadeWeapon::throwSpeed_)
        .Field("lift", &GrenadeWeapon::lift_)
        .Field("fuseTime", &GrenadeWeapon::fuseTime_)
        .Field("pinSound", &GrenadeWeapon::pinSound_);
}

}  // namespace ashfront
