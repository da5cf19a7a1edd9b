#include "platform/kits/WeaponsHolder.h"

#include "platform/kits/Weapon.h"

namespace ashfront {

int WeaponsHolder::CarriedGunSlot(Carried which) const {
    const auto ownedGun = [this](int slot) {
        if (slot == kGrenadeSlot) return false;
        const Weapon* gun = weaponIn(slot);
        return gun && gun->haveWeapon();
    };
    const auto firstOwnedGunBut = [&](int skipped) {
        for (int slot = 0; slot < weaponCount(); ++slot)
            if (slot != skipped && ownedGun(slot)) return slot;
        return -1;
    };
    // Should the starting slot hold no gun of theirs, the first one they own serves as primary.
    const int primary = ownedGun(firstWeaponSlot()) ? firstWeaponSlot() : firstOwnedGunBut(-1);
    if (which == Carried::Primary) return primary;
    return primary < 0 ? -1 : firstOwnedGunBut(primary);
}

}  // namespace ashfront
