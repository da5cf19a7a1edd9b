#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/kits/Weapon.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SoundSource.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

struct ShotContext;

// What a shot did there and then: a thrown weapon's damage comes later, and counts as a miss.
enum class ShotResult { Missed, Hit, Killed };

// How far the view kicks on one shot, in degrees: up, and a share of side either way.
struct Recoil {
    float up = 0.0f;
    float side = 0.0f;
};

// What every weapon of the kit keeps: its counts and figures, the time until it may fire again,
// and how wide its shots scatter now. The holder runs it; kinds of weapon differ only in what a
// shot does.
//
// The scatter is a cone about the sights, in degrees: the rest spread, widened by each shot (up to
// its most) and by walking, and narrowed back on game time once the gun has held its fire for
// longer than its fire interval, so that a held trigger keeps it open. Aiming through the sights multiplies
// all of it by the aimed share. Every figure has a default, so scenes that give none still read.
class KitWeapon : public Weapon {
public:
    bool haveWeapon() const override { return haveWeapon_; }
    void SetHaveWeapon(bool have) override { haveWeapon_ = have; }
    int ammo() const override { return ammo_; }
    void SetAmmo(int rounds) override { ammo_ = std::max(rounds, 0); }
    int bulletsInMagazine() const override { return bulletsInMagazine_; }
    void SetBulletsInMagazine(int rounds) override { bulletsInMagazine_ = std::clamp(rounds, 0, magazineSize_); }
    int magazineSize() const override { return magazineSize_; }
    float damage() const override { return damage_; }
    float fireInterval() const override { return fireInterval_; }
    float range() const override { return range_; }
    float zoomFieldOfView() const override { return zoomFieldOfView_; }
    void SetZoomFieldOfView(float degrees) override { zoomFieldOfView_ = degrees; }
    float reloadTime() const override { return reloadTime_; }
    std::string_view heldModel() const override { return heldModel_; }
    std::string_view heldArms() const override { return heldArms_; }

    // Guns load a magazine, can be reloaded and aimed through their sights; thrown weapons draw
    // straight on their spare ammunition.
    virtual bool usesMagazine() const = 0;
    // Has something to fire now (cool-down aside).
    virtual bool loaded() const = 0;
    // One shot or throw.
    virtual ShotResult Fire(const ShotContext& shot) = 0;

    // The cool-down runs on game time. A shot adds one fire interval to it, so that a weapon
    // keeps its rate whatever the frame rate; Rest drops what an idle weapon has saved up.
    void Cool(float seconds) { cooldown_ -= seconds; }
    bool cooledDown() const { return cooldown_ <= 0.0f; }
    void Rest() { cooldown_ = std::max(cooldown_, 0.0f); }

    // Fills the magazine from the spare ammunition.
    void Reload();
    // The weapon's own reload sound, if it has one: false when it has none to play.
    bool PlayReloadSound() const;
    // The click of the trigger pulled with nothing to fire.
    void PlayDryFireSound() const;

    Recoil recoil() const { return {recoilUp_, recoilSide_}; }
    // The cone's half-angle now, in degrees.
    float spreadDegrees(bool aiming, bool moving) const;
    // What a shot and time do to the scatter.
    void WidenSpread();
    void SettleSpread(float seconds);

protected:
    void BeginCooldown() { cooldown_ += fireInterval_; }
    void PlayFireSound() const;

    template <class T>
    static void ReflectWeapon(TypeBuilder<T>& type) {
        type.Field("haveWeapon", &KitWeapon::haveWeapon_)
            .Field("ammo", &KitWeapon::ammo_, NotNegative)
            .Field("bulletsInMagazine", &KitWeapon::bulletsInMagazine_, NotNegative)
            .Field("magazineSize", &KitWeapon::magazineSize_, NotNegative)
            .Field("damage", &KitWeapon::damage_)
            .Field("fireInterval", &KitWeapon::fireInterval_, Positive)
            .Field("range", &KitWeapon::range_)
            .Field("zoomFieldOfView", &KitWeapon::zoomFieldOfView_)
            .Field("reloadTime", &KitWeapon::reloadTime_)
            .Field("fireSound", &KitWeapon::fireSound_)
            .Field("reloadSound", &KitWeapon::reloadSound_)
            .Field("dryFireSound", &KitWeapon::dryFireSound_)
            .Field("recoilUp", &KitWeapon::recoilUp_, NotBelowZero)
            .Field("recoilSide", &KitWeapon::recoilSide_, NotBelowZero)
            .Field("spread", &KitWeapon::spread_, NotBelowZero)
            .Field("spreadPerShot", &KitWeapon::spreadPerShot_, NotBelowZero)
            .Field("spreadMost", &KitWeapon::spreadMost_, NotBelowZero)
            .Field("spreadMoving", &KitWeapon::spreadMoving_, NotBelowZero)
            .Field("spreadRecovery", &KitWeapon::spreadRecovery_, NotBelowZero)
            .Field("aimedSpread", &KitWeapon::aimedSpread_, NotBelowZero)
            .Field("heldModel", &KitWeapon::heldModel_)
            .Field("heldArms", &KitWeapon::heldArms_);
    }

private:
    static std::string NotNegative(const std::int32_t& count) { return count >= 0 ? "" : "must not be negative"; }
    static std::string Positive(const float& seconds) { return seconds > 0.0f ? "" : "must be more than 0"; }
    static std::string NotBelowZero(const float& figure) { return figure >= 0.0f ? "" : "must not be negative"; }

    bool haveWeapon_ = false;
    int ammo_ = 0;
    int bulletsInMagazine_ = 0;
    int magazineSize_ = 30;
    float damage_ = 20.0f;
    float fireInterval_ = 0.1f;
    float range_ = 100.0f;
    float zoomFieldOfView_ = 40.0f;
    float reloadTime_ = 1.5f;
    Ref<SoundSource> fireSound_;
    Ref<SoundSource> reloadSound_;
    Ref<SoundSource> dryFireSound_;
    float recoilUp_ = 1.0f;
    float recoilSide_ = 0.3f;
    float spread_ = 0.5f;
    float spreadPerShot_ = 0.5f;
    float spreadMost_ = 4.0f;
    float spreadMoving_ = 1.5f;
    float spreadRecovery_ = 6.0f;  // degrees a second
    float aimedSpread_ = 0.4f;     // the share left while aiming
    std::string heldModel_;
    std::string heldArms_;
    float cooldown_ = 0.0f;
    float bloom_ = 0.0f;      // what the last shots added to the rest spread
    float sinceShot_ = 0.0f;  // seconds of game time since the last shot
};

}  // namespace ashfront
