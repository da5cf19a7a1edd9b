/*
 * Moves spare rounds into the magazine, and keeps the scatter as a bloom that shots raise and held
 * fire lowers.
 */
#include "kits/shooter/KitWeapon.h"

namespace ashfront {

void KitWeapon::Reload() {
    // With 12 of 30 loaded and 10 spare, min(18, 10) moves 10, leaving 22 and 0.
    const int moved = std::min(magazineSize_ - bulletsInMagazine_, ammo_);
    if (moved <= 0) return;
    bulletsInMagazine_ += moved;
    ammo_ -= moved;
}

void KitWeapon::WidenSpread() {
    bloom_ = std::min(bloom_ + spreadPerShot_, spreadMost_);
    sinceShot_ = 0.0f;
}

void KitWeapon::SettleSpread(float seconds) {
    sinceShot_ += seconds;
    if (sinceShot_ > fireInterval_) bloom_ = std::max(0.0f, bloom_ - spreadRecovery_ * seconds);
}

float KitWeapon::spreadDegrees(bool aiming, bool moving) const {
    const float open = spread_ + bloom_ + (moving ? spreadMoving_ : 0.0f);
    // By the default figures, a bloom of 1 while moving opens 0.5 + 1 + 1.5 = 3 degrees, or 1.2
    // aimed.
    return aiming ? open * aimedSpread_ : open;
}

bool KitWeapon::PlayReloadSound() const {
    SoundSource* sound = reloadSound_.get();
    if (!sound) return false;
    sound->Play();
    return true;
}

void KitWeapon::PlayDryFireSound() const {
    if (SoundSource* sound = dryFireSound_.get()) sound->Play();
}

void KitWeapon::PlayFireSound() const {
    if (SoundSource* sound = fireSound_.get()) sound->Play();
}

}  // namespace ashfront
