#pragma once

#include "kits/shooter/KitWeapon.h"

namespace ashfront {

// A firearm: each shot is a ray from the sights that stops at the first wall, and strikes the
// nearest hit box before it.
class Gun : public KitWeapon {
public:
    bool usesMagazine() const override { return true; }
    bool loaded() const override { return bulletsInMagazine() > 0; }
    ShotResult Fire(const ShotContext& shot) override;

    static void Reflect(TypeBuilder<Gun>& type) { ReflectWeapon(type); }
};

}  // namespace ashfront
