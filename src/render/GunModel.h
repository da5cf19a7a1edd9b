#pragma once

#include <array>
#include <cstddef>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace ashfront {

class Weapon;

// The weapon in the player's hand, built from boxes by its figures. A handgun has a slide over
// its grip, a revolver a cylinder, a machine pistol a long magazine ahead of the trigger. A long
// gun is shouldered by its stock: a longer reach gives a longer barrel, a big magazine a drum, a
// tight zoom a telescopic sight. In the gun's own frame: x right, y up, -z ahead, metres.
class GunModel {
public:
    struct Part {
        Vector3 centre;
        Vector3 size;
        Color color;
    };
    static constexpr std::size_t kMostParts = 8;

    void Build(const Weapon& weapon, bool grenade);

    std::size_t partCount() const { return count_; }
    const Part& part(std::size_t index) const { return parts_[index]; }
    // Where the flash of a shot appears.
    Vector3 muzzle() const { return muzzle_; }
    // Where the gun's frame sits in the camera's space (x right, y up, -z ahead): a handgun is
    // held out lower than a shouldered gun, and a little nearer, so it shows smaller than one.
    Vector3 hold() const { return hold_; }

private:
    static constexpr Vector3 kHandgunHold{0.12f, -0.19f, -0.54f};
    static constexpr Vector3 kLongGunHold{0.16f, -0.15f, -0.62f};

    void Add(Vector3 centre, Vector3 size, Color color);
    void BuildHandgun(const Weapon& weapon);
    void BuildLongGun(const Weapon& weapon, float reach);

    std::array<Part, kMostParts> parts_{};
    std::size_t count_ = 0;
    Vector3 muzzle_;
    Vector3 hold_ = kLongGunHold;
};

}  // namespace ashfront
