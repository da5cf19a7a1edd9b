#pragma once

#include <string>
#include <vector>

#include "kits/shooter/HandMotion.h"
#include "kits/shooter/ImpactSounds.h"
#include "kits/shooter/LiveGrenades.h"
#include "kits/shooter/TargetSet.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/kits/ShotMarks.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SoundSource.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Surface.h"

namespace ashfront {

class FPSCamera;
class FPSPlayer;
class KitWeapon;
class LookController;
class PlayerInput;
class Transform;

// The player's weapons: which one is in hand, and everything the fire, zoom, reload, grenade and
// switch commands do with it. Only the weapon in hand's object is shown. Shots leave from the
// camera along its view.
//
// Aiming through the sights and the level's scope overlay go together: a zoom tap that starts
// aiming raises the overlay, one that ends it lowers it, and so does a reload as it starts.
// Changing weapons while aiming ends the aim the way a zoom tap would. The reload sound plays as a
// reload starts, so it is heard over the whole reload time: the gun's own, or the holder's for a
// gun with none.
//
// A gun's shot strays from the sights by a random point in its spread cone (wider while walking,
// narrower while aiming), widens the cone for the next one and kicks the view up by the gun's
// recoil, and to one side by a random share of its side kick. A gun with an empty magazine clicks
// once for each pull of the trigger, however long it is held, and starts its reload. A grenade's
// blast shakes the view by its distance from the camera, and its sound is heard from where it
// went off.
//
// What the hands do is kept for the first-person arms to play (handClip): the draw or the
// switch, each shot's kick, the reload the gun's figures call for over its reload time, a
// grenade's throw, and between them standing, walking or running as the player moves.
//
// A bullet that strikes the level or a character leaves its marks (ShotMarks) and is heard
// striking, by the surface it met (ImpactSounds on the same object): the prop's own, or the
// active level's (LevelSurfaces) for the ground and for the boxes that name none.
class FPSWeapons : public WeaponsHolder {
public:
    void Start() override;
    void Update() override;

    int weaponCount() const override { return static_cast<int>(weaponOrder_.size()); }
    GameObject& weaponObject(int slot) const override;
    Weapon& weapon(int slot) const override;
    int firstWeaponSlot() const override { return firstWeapon_; }
    void SetFirstWeaponSlot(int slot) override { firstWeapon_ = slot; }
    int currentWeaponSlot() const override { return current_; }
    Weapon* weaponInHand() const override;
    Weapon* weaponIn(int slot) const override;
    bool aiming() const override { return aiming_; }
    bool reloading() const override { return reloading_; }
    float drawLeft() const override { return drawTime_ > 0.0f ? drawLeft_ / drawTime_ : 0.0f; }
    HandClip handClip() const override { return hands_.clip(); }
    float spreadDegrees() const override;
    void SetAutoFire(bool on) override { autoFire_ = on; }
    bool autoFire() const override { return autoFire_; }
    std::optional<Vector3> grenadeInFlight(std::size_t slot) const override { return grenades_.InFlight(slot); }
    const ShotMarks& shotMarks() const override { return marks_; }
    ShotMarks& shotMarks() { return marks_; }


    // The world the weapons fire into, gathered when the player starts.
    const LevelGeometry& geometry() const { return geometry_; }
    const TargetSet& targets() const { return targets_; }
    const LiveGrenades& grenades() const { return grenades_; }

    static void Reflect(TypeBuilder<FPSWeapons>& type);

private:
    static constexpr int kMostShotsPerFrame = 4;
    // How long the hands take over a shot's kick, and over a grenade's throw.
    static constexpr float kShortestKick = 0.12f;
    static constexpr float kLongestKick = 0.25f;
    static constexpr float kThrowSeconds = 0.8f;

    KitWeapon* KitWeaponAt(int slot) const;
    bool Owned(int slot) const;
    // The commands, as the input asks for them.
    void SelectWeapon(int slot);
    void SelectNextWeapon(int direction);
    void ToggleAim();
    void StartReload();
    void ThrowGrenade();
    void ForgetCommands(PlayerInput& input);
    // freshPull: the trigger was not pulled the frame before (a held trigger clicks once).
    void PullTrigger(KitWeapon& weapon, bool freshPull);
    // Whether a shot of that weapon from the sights now would strike a living enemy.
    bool OnTarget(const KitWeapon& weapon) const;
    void Shoot(KitWeapon& weapon);
    bool walking() const;
    // A random direction within spreadDegrees of the sights' forward.
    Vector3 Scattered(const Transform& sights, float spreadDegrees) const;
    void KickView(const KitWeapon& weapon) const;
    void FeelBlasts() const;
    void EndAim();
    void ShowScope(bool shown) const;

    std::vector<Ref<GameObject>> weaponOrder_;
    int firstWeapon_ = 0;
    float drawTime_ = 0.3f;
    Ref<SoundSource> reloadSound_;
    Ref<SoundSource> explosionSound_;

    std::vector<Ref<KitWeapon>> weapons_;  // the order's weapons, looked up once
    int current_ = -1;
    bool aiming_ = false;
    bool reloading_ = false;
    bool autoFire_ = false;
    bool triggerPulled_ = false;  // on the last frame
    float reloadLeft_ = 0.0f;
    float drawLeft_ = 0.0f;
    HandMotion hands_;
    Ref<GameObject> player_;
    Ref<PlayerInput> input_;
    Ref<LookController> look_;
    Ref<FPSCamera> camera_;
    Ref<FPSPlayer> body_;
    LevelGeometry geometry_;
    TargetSet targets_;
    LiveGrenades grenades_;
    ShotMarks marks_;
    // The active level's ground and plain boxes, as its LevelSurfaces names them.
    Surface groundSurface_ = Surface::Earth;
    Surface boxSurface_ = Surface::Concrete;
    Ref<ImpactSounds> impactSounds_;
    std::string killerTag_;
};

static_assert(LiveGrenades::kCapacity == WeaponsHolder::kMostGrenadesInFlight);

}  // namespace ashfront
