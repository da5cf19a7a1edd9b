/*
 * Moves rounds into the magazine and plays the firing sound.
 */
#include "kits/shooter/KitWeapon.h"

namespace ashfront {

void KitWeapon::Reload() {
    // Limited by space and by supply: 12 of 30 loaded with 10 spare moves 10.
    const int moved = std::min(magazineSize_ - bulletsInMagazine_, ammo_);
    if (moved <= 0) return;
    bulletsInMagazine_ += moved;
    ammo_ -= moved;
}

void KitWeapon::PlayFireSound() const {
    if (SoundSource* sound = fireSound_.get()) sound->Play();
}

}  // namespace ashfront
