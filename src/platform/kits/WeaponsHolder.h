#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/kits/ShotMarks.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Behaviour.h"

namespace ashfront {

class GameObject;
class Weapon;

// The player's weapons ("FPS Weapons"): the weapon order, whose index is the weapon's slot, and
// the weapon in hand.
class WeaponsHolder : public Behaviour {
public:
    static constexpr int kGrenadeSlot = 10;

    virtual int weaponCount() const = 0;
    // The weapon object in a slot and its weapon. A slot outside the order throws
    // std::out_of_range; an empty slot throws MissingReferenceError.
    virtual GameObject& weaponObject(int slot) const = 0;
    virtual Weapon& weapon(int slot) const = 0;
    // The weapon in a slot, or nullptr for an empty slot or one outside the order: for what asks
    // every frame, where a throw would cost.
    virtual Weapon* weaponIn(int slot) const = 0;

    // The slot taken in hand when the player starts.
    virtual int firstWeaponSlot() const = 0;
    virtual void SetFirstWeaponSlot(int slot) = 0;

    // The player's two guns as they carry them: the primary is the one they start with, the
    // secondary the other gun they own, the first in the weapon order. -1 when there is none.
    enum class Carried { Primary, Secondary };
    int CarriedGunSlot(Carried which) const;

    // The slot in hand, -1 when the player holds nothing; and that weapon, or nullptr.
    virtual int currentWeaponSlot() const = 0;
    virtual Weapon* weaponInHand() const = 0;

    // Aiming through the sights of the weapon in hand; reloading it.
    virtual bool aiming() const = 0;
    virtual bool reloading() const = 0;
    // The share of the draw still to come after a switch: 1 as the new weapon is taken out, 0
    // once it is ready to fire.
    virtual float drawLeft() const = 0;
    // What the hands are doing with the weapon in hand, as the first-person arms play it: the
    // clip ("draw", "switch", "idle", "walk", "run", "fire", "reload", "reload_empty",
    // "reload_pistol", "reload_revolver", "reload_shells" or "throw"), the seconds it has played,
    // and the seconds it lasts (a reload its gun's reload time), 0 for a loop.
    struct HandClip {
        std::string_view name;
        float seconds = 0.0f;
        float length = 0.0f;
    };
    virtual HandClip handClip() const = 0;
    // How wide the next shot of the gun in hand may stray from the sights: the cone's half-angle
    // in degrees, 0 with no gun in hand. The crosshair opens with it.
    virtual float spreadDegrees() const = 0;

    // Auto fire, as phone shooters have it: while on, the gun in hand fires whenever the
    // crosshair rests on a living enemy within its range with nothing in between, and stops as
    // it leaves; the player's own trigger works as ever.
    virtual void SetAutoFire(bool on) = 0;
    virtual bool autoFire() const = 0;

    // Thrown grenades still in the air or on the ground with their fuse burning, one per slot
    // of kMostGrenadesInFlight: where the one in a slot is, or none. A grenade leaves its slot
    // as it goes off.
    static constexpr std::size_t kMostGrenadesInFlight = 8;
    virtual std::optional<Vector3> grenadeInFlight(std::size_t slot) const = 0;

    // Where the player's shots struck, their bullet holes and tracers, for the renderer.
    virtual const ShotMarks& shotMarks() const = 0;
};

}  // namespace ashfront
