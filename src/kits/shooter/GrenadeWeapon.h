#pragma once

#include "kits/shooter/KitWeapon.h"

namespace ashfront {

// Hand grenades: each throw takes one from the spare ammunition and lobs it along the sights; it
// goes off after its fuse, with the weapon's damage at the centre falling off to nothing at the
// edge of its range. A throw sounds the pin drawn and the throw itself (the weapon's fire sound).
class GrenadeWeapon : public KitWeapon {
public:
    bool usesMagazine() const override { return false; }
    bool loaded() const override { return haveWeapon() && ammo() > 0; }
    ShotResult Fire(const ShotContext& shot) override;

    static void Reflect(TypeBuilder<GrenadeWeapon>& type);

private:
    float throwSpeed_ = 12.0f;
    float lift_ = 3.0f;
    float fuseTime_ = 2.5f;
    Ref<SoundSource> pinSound_;
};

}  // namespace ashfront
