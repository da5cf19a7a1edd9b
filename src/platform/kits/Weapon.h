#pragma once

#include <string_view>

#include "platform/objects/Component.h"

namespace ashfront {

// One entry of the player's weapon order: what the level arms and the HUD shows. Counts never go
// below 0, and the magazine never holds more than its size.
class Weapon : public Component {
public:
    virtual bool haveWeapon() const = 0;
    virtual void SetHaveWeapon(bool have) = 0;
    // Spare ammunition, outside the magazine. For the grenade slot: the grenades left.
    virtual int ammo() const = 0;
    virtual void SetAmmo(int rounds) = 0;
    virtual int bulletsInMagazine() const = 0;
    virtual void SetBulletsInMagazine(int rounds) = 0;
    virtual int magazineSize() const = 0;

    // Hit points per bullet (for a grenade: at the centre of the blast).
    virtual float damage() const = 0;
    // Seconds between shots.
    virtual float fireInterval() const = 0;
    // How far a bullet reaches (for a grenade: the blast radius).
    virtual float range() const = 0;
    // Vertical field of view in degrees while aiming through the sights.
    virtual float zoomFieldOfView() const = 0;
    virtual void SetZoomFieldOfView(float degrees) = 0;
    virtual float reloadTime() const = 0;
    // The model file under assets/models the hand holds ("guns.glb"), in which the gun is the
    // node named as the weapon's object is; empty for a weapon drawn from its figures.
    virtual std::string_view heldModel() const { return {}; }
    // The model file of the forearms that hold it ("arms.glb"); empty for a gun held by none.
    virtual std::string_view heldArms() const { return {}; }
};

}  // namespace ashfront
