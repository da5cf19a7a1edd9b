/*
 * Measures the player's ground distance each frame and, on the first frame within reach, tops up
 * the carried guns and sets spent_, after which Update returns before measuring anything.
 */
#include "level/AmmoCrate.h"

#include <algorithm>

#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/services/Host.h"

namespace ashfront {

void AmmoCrate::Start() { player_ = Ref<GameObject>(ShooterKit::FindPlayer(host().objects())); }

bool AmmoCrate::Reaches(Vector3 feet) const {
    const Vector3 away = feet - gameObject().transform().position();
    return away.x * away.x + away.z * away.z <= reach * reach;
}

void AmmoCrate::Update() {
    GameObject* player = player_.get();
    if (spent_ || !player || !Reaches(player->transform().position())) return;
    WeaponsHolder* weapons = ShooterKit::Weapons(*player);
    if (!weapons) return;
    Refill(*weapons);
    // The visit itself spends the crate, whether or not either gun gained rounds.
    spent_ = true;
}

void AmmoCrate::Refill(WeaponsHolder& weapons) const {
    for (const auto which : {WeaponsHolder::Carried::Primary, WeaponsHolder::Carried::Secondary}) {
        const int slot = weapons.CarriedGunSlot(which);
        if (slot < 0) continue;
        Weapon& gun = weapons.weapon(slot);
        // With 3 magazines of 30, a gun with 40 spare rounds is set to 90 and one with 120 stays
        // at 120; rounds already loaded are not counted.
        gun.SetAmmo(std::max(gun.ammo(), magazines * gun.magazineSize()));
    }
}

void AmmoCrate::Reflect(TypeBuilder<AmmoCrate>& type) {
    type.Field("reach", &AmmoCrate::reach).Field("magazines", &AmmoCrate::magazines);
}

}  // namespace ashfront
