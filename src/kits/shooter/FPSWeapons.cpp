/*
 * Runs the player's weapons each frame, from the input's commands to the shot, its marks, its
 * sound and its kick on the view. Start resolves the slots and gathers the level and targets that
 * shots are tested against, so it comes before the rest. Update moves what is already in flight,
 * runs the timers down, takes the commands, and pulls the trigger after them. Guns and grenades
 * share one path through Shoot, where usesMagazine tells them apart. The commands share the slot
 * in hand and the aim, reload and draw state, and a change of weapon sets all of these anew.
 */
#include "kits/shooter/FPSWeapons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "kits/shooter/FPSCamera.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/KitWeapon.h"
#include "kits/shooter/ShotContext.h"
#include "platform/kits/LevelHooks.h"
#include "platform/kits/LevelSurfaces.h"
#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"

namespace ashfront {

GameObject& FPSWeapons::weaponObject(int slot) const {
    if (slot < 0 || slot >= weaponCount())
        throw std::out_of_range("weapon slot " + std::to_string(slot) + " is outside the weapon order");
    return *weaponOrder_[static_cast<std::size_t>(slot)];
}

Weapon& FPSWeapons::weapon(int slot) const {
    Weapon* found = weaponObject(slot).GetComponent<Weapon>();
    if (!found) throw MissingReferenceError("the object in weapon slot " + std::to_string(slot) + " has no weapon");
    return *found;
}

Weapon* FPSWeapons::weaponInHand() const { return KitWeaponAt(current_); }

Weapon* FPSWeapons::weaponIn(int slot) const { return KitWeaponAt(slot); }

void FPSWeapons::Start() {
    killerTag_ = ShooterKit::kPlayerKillerTag;
    weapons_.clear();
    // An entry is added even for an empty slot or an object with no KitWeapon, so an index means
    // the same slot in weapons_ and weaponOrder_.
    for (const Ref<GameObject>& object : weaponOrder_)
        weapons_.emplace_back(object ? object->GetComponent<KitWeapon>() : nullptr);

    player_ = Ref<GameObject>(gameObject().parent());
    if (GameObject* player = player_.get()) {
        input_ = Ref<PlayerInput>(ShooterKit::Input(*player));
        look_ = Ref<LookController>(ShooterKit::Look(*player));
        // camera_ stays null when the look controller's object has no FPSCamera; shots then still
        // follow the view, but nothing here kicks or shakes it.
        if (LookController* look = look_.get()) camera_ = Ref<FPSCamera>(look->gameObject().GetComponent<FPSCamera>());
        if (GameObject* body = player->FindChild(ShooterKit::kBodyObject))
            body_ = Ref<FPSPlayer>(body->GetComponent<FPSPlayer>());
    }
    geometry_.Collect(host().objects());
    marks_.Clear();
    const LevelSurfaces* surfaces = LevelSurfaces::FindActive(host().objects());
    groundSurface_ = surfaces ? surfaces->ground : Surface::Earth;
    boxSurface_ = surfaces ? surfaces->boxes : Surface::Concrete;
    impactSounds_ = Ref<ImpactSounds>(gameObject().GetComponent<ImpactSounds>());
    targets_.Collect(host().objects());

    for (const Ref<GameObject>& object : weaponOrder_)
        if (GameObject* shown = object.get()) shown->SetActive(false);
    // With nothing in hand, SelectWeapon treats even slot 0 as a change and plays the draw, not
    // the switch. If the first weapon is not owned, the lowest owned slot is taken; with none
    // owned, current_ stays -1.
    current_ = -1;
    if (Owned(firstWeapon_)) {
        SelectWeapon(firstWeapon_);
    } else {
        for (int slot = 0; slot < weaponCount() && current_ < 0; ++slot)
            if (Owned(slot)) SelectWeapon(slot);
    }
    // The first gun is ready at once, but is still seen coming up into the hands.
    drawLeft_ = 0.0f;
    hands_.Play("draw", drawTime_);
}

void FPSWeapons::Update() {
    const float seconds = host().frames().deltaTime();
    // Kept ahead of the input and death checks, so grenades in flight still go off, and are felt
    // and heard, once the player is dead.
    marks_.Advance(seconds);
    grenades_.Update(seconds, {geometry_, targets_, body_.get(), killerTag_});
    FeelBlasts();

    PlayerInput* input = input_.get();
    if (!input) return;
    if (const FPSPlayer* body = body_.get(); body && body->dead()) {
        // The dead give no commands; nothing they pressed is kept for later.
        ForgetCommands(*input);
        return;
    }

    for (const Ref<KitWeapon>& held : weapons_)
        if (KitWeapon* weapon = held.get()) {
            weapon->Cool(seconds);
            weapon->SettleSpread(seconds);
        }
    drawLeft_ = std::max(0.0f, drawLeft_ - seconds);
    const PlayerInput* moving = input_.get();
    hands_.Advance(seconds, moving ? HandMotion::LoopFor(moving->move().x, moving->move().y) : "idle");
    // The rounds arrive when the time runs out, not when the reload starts. The dead return before
    // this point, so a reload pauses at death and goes on after a revive.
    if (reloading_) {
        reloadLeft_ -= seconds;
        if (reloadLeft_ <= 0.0f) {
            reloading_ = false;
            if (KitWeapon* weapon = KitWeaponAt(current_)) weapon->Reload();
        }
    }

    // Switches come first, so a zoom, reload or trigger pull in the same frame applies to the new
    // weapon.
    const int slot = input->TakeWeaponSlot();
    if (slot >= 0) SelectWeapon(slot);
    if (input->TakePress(PlayerInput::Press::NextWeapon)) SelectNextWeapon(1);
    if (input->TakePress(PlayerInput::Press::PreviousWeapon)) SelectNextWeapon(-1);
    if (input->TakePress(PlayerInput::Press::Zoom)) ToggleAim();
    if (input->TakePress(PlayerInput::Press::Reload)) StartReload();
    if (input->TakePress(PlayerInput::Press::Grenade)) ThrowGrenade();
    // TakePress has to stand on the left: it is then called even while fire is held, so the press
    // is used up and cannot fire again after the trigger is let go.
    const bool pressed = input->TakePress(PlayerInput::Press::Fire) || input->fireHeld();
    KitWeapon* weapon = KitWeaponAt(current_);
    const bool pulled = weapon && (pressed || (autoFire_ && OnTarget(*weapon)));
    if (pulled) PullTrigger(*weapon, !triggerPulled_);
    // Kept even when the draw or a reload holds the shot back, so a trigger held through them does
    // not count as a fresh pull.
    triggerPulled_ = pulled;

    for (const Ref<KitWeapon>& held : weapons_)
        if (KitWeapon* weapon = held.get()) weapon->Rest();
}

void FPSWeapons::ForgetCommands(PlayerInput& input) {
    input.TakeWeaponSlot();
    for (auto press : {PlayerInput::Press::Fire, PlayerInput::Press::Zoom, PlayerInput::Press::Reload,
                       PlayerInput::Press::Grenade, PlayerInput::Press::NextWeapon, PlayerInput::Press::PreviousWeapon})
        input.TakePress(press);
}

void FPSWeapons::PullTrigger(KitWeapon& weapon, bool freshPull) {
    if (drawLeft_ > 0.0f || reloading_) return;
    // A frame longer than the fire interval fires more than once, so the rate holds; a frame
    // that long is a stall, and what it owes beyond a few shots is dropped.
    for (int shots = 0; shots < kMostShotsPerFrame && weapon.cooledDown(); ++shots) {
        if (!weapon.loaded()) {
            if (weapon.usesMagazine()) {
                // The click needs the first pass of the loop: a gun that fires its last round in
                // this frame goes to its reload without one.
                if (freshPull && shots == 0) weapon.PlayDryFireSound();
                StartReload();
            }
            return;
        }
        Shoot(weapon);
        // A gun's kick returns before the next shot of a fast one, and a slow one's settles; a
        // grenade in hand is thrown.
        if (weapon.usesMagazine()) hands_.Play("fire", std::clamp(weapon.fireInterval(), kShortestKick, kLongestKick));
        else hands_.Play("throw", kThrowSeconds);
    }
}

bool FPSWeapons::OnTarget(const KitWeapon& weapon) const {
    // Grenades are thrown, never fired by themselves.
    if (!weapon.usesMagazine()) return false;
    const LookController* look = look_.get();
    const Transform& sights = look ? look->gameObject().transform() : gameObject().transform();
    // The level cuts the ray short, so an enemy behind a wall is not on target: with a range of
    // 100 and a wall at 12, only the first 12 count. The ray follows the sights exactly, without a
    // shot's spread.
    float reach = weapon.range();
    if (RayHit wall; geometry_.Raycast(sights.position(), sights.forward(), reach, wall)) reach = wall.distance;
    TargetSet::Strike strike;
    return targets_.Raycast(sights.position(), sights.forward(), reach, strike);
}

void FPSWeapons::Shoot(KitWeapon& weapon) {
    const LookController* look = look_.get();
    const Transform& sights = look ? look->gameObject().transform() : gameObject().transform();
    const bool gun = weapon.usesMagazine();
    // The spread is read before WidenSpread below, so a shot uses the cone left by the ones before
    // it.
    const Vector3 direction = gun ? Scattered(sights, weapon.spreadDegrees(aiming_, walking())) : sights.forward();
    const ShotContext shot{sights.position(), direction, geometry_,      targets_,   grenades_,
                           killerTag_,        marks_,    groundSurface_, boxSurface_};
    // Comparing the count before and after Fire tells whether this shot left a strike; without
    // that, a miss would replay the sound of an older one. However many strikes a shot adds, only
    // the last is heard.
    const std::uint32_t strikes = marks_.strikeCount();
    const ShotResult result = weapon.Fire(shot);
    if (const ImpactSounds* sounds = impactSounds_.get(); sounds && marks_.strikeCount() != strikes)
        sounds->Play(marks_.lastStrike().surface, marks_.lastStrike().point);
    if (gun) {
        weapon.WidenSpread();
        KickView(weapon);
    }
    if (FPSPlayer* body = body_.get(); body && result != ShotResult::Missed) body->ConfirmHit(result == ShotResult::Killed);
}

float FPSWeapons::spreadDegrees() const {
    const KitWeapon* weapon = KitWeaponAt(current_);
    if (!weapon || !weapon->usesMagazine()) return 0.0f;
    return weapon->spreadDegrees(aiming_, walking());
}

bool FPSWeapons::walking() const {
    const PlayerInput* input = input_.get();
    if (!input) return false;
    const Vector2 move = input->move();
    return move.x != 0.0f || move.y != 0.0f;
}

Vector3 FPSWeapons::Scattered(const Transform& sights, float spreadDegrees) const {
    const Vector3 forward = sights.forward();
    if (!(spreadDegrees > 0.0f)) return forward;
    // Evenly over the cone's disk: the square root keeps the centre from being favoured.
    AppShell& shell = host().shell();
    // The range leaves out its upper bound, so the draw runs from 0 to 1. A draw of 2500 gives
    // 0.25 and a reach of 0.5: a quarter of the shots fall in the inner half of the radius, which
    // is a quarter of the disk.
    const float reach = std::sqrt(static_cast<float>(shell.RandomRange(0, 10001)) / 10000.0f);
    const float turn = static_cast<float>(shell.RandomRange(0, 10000)) / 10000.0f * 2.0f * std::numbers::pi_v<float>;
    // The offset on a plane one unit ahead: 2 degrees has a tangent of about 0.035, and a reach of
    // 0.5 makes that 0.0175, close to 1 degree off.
    const float off = std::tan(spreadDegrees * std::numbers::pi_v<float> / 180.0f) * reach;
    return (forward + sights.right() * (off * std::cos(turn)) + sights.up() * (off * std::sin(turn))).Normalized();
}

void FPSWeapons::KickView(const KitWeapon& weapon) const {
    FPSCamera* camera = camera_.get();
    if (!camera) return;
    const Recoil recoil = weapon.recoil();
    // From -1 to 1 in hundredths: a draw of -40 turns a side kick of 0.5 into -0.2.
    const float side = static_cast<float>(host().shell().RandomRange(-100, 101)) / 100.0f;
    camera->Kick({recoil.side * side, recoil.up});
}

void FPSWeapons::FeelBlasts() const {
    FPSCamera* camera = camera_.get();
    SoundSource* sound = explosionSound_.get();
    for (std::size_t i = 0; i < grenades_.blastCount(); ++i) {
        const LiveGrenades::Blast& blast = grenades_.blast(i);
        if (camera) {
            const Vector3 eye = camera->gameObject().transform().position();
            camera->Shake(LiveGrenades::BlastShake(Vector3::Distance(eye, blast.at), blast.radius));
        }
        if (sound) {
            // One source serves all the blasts, so it is moved to each before it plays.
            sound->gameObject().transform().SetPosition(blast.at);
            sound->Play();
        }
    }
}

void FPSWeapons::SelectWeapon(int slot) {
    if (slot == current_ || !Owned(slot)) return;
    if (aiming_) EndAim();
    // Abandons a reload under way: Update then never reaches Reload for it, so the old weapon
    // gains no rounds.
    reloading_ = false;
    const bool switched = current_ >= 0;
    if (current_ >= 0 && current_ < weaponCount())
        if (GameObject* old = weaponOrder_[static_cast<std::size_t>(current_)].get()) old->SetActive(false);
    current_ = slot;
    hands_.Play(switched ? "switch" : "draw", drawTime_);
    if (GameObject* shown = weaponOrder_[static_cast<std::size_t>(slot)].get()) shown->SetActive(true);
    drawLeft_ = drawTime_;
}

void FPSWeapons::SelectNextWeapon(int direction) {
    const int count = weaponCount();
    for (int step = 1; step <= count; ++step) {
        // From nothing in hand, forwards starts at slot 0 and backwards at the last slot.
        const int from = current_ >= 0 ? current_ : (direction > 0 ? -1 : count);
        // C++ keeps the sign of a remainder, so count is added to bring it back in range: going
        // back from slot 0 of 5, -1 becomes 4. The last step comes round to the slot in hand,
        // where SelectWeapon does nothing.
        const int slot = ((from + direction * step) % count + count) % count;
        if (Owned(slot)) {
            SelectWeapon(slot);
            return;
        }
    }
}

void FPSWeapons::ToggleAim() {
    const KitWeapon* weapon = KitWeaponAt(current_);
    if (!weapon || !weapon->usesMagazine() || reloading_) return;
    aiming_ = !aiming_;
    ShowScope(aiming_);
}

void FPSWeapons::StartReload() {
    KitWeapon* weapon = KitWeaponAt(current_);
    if (!weapon || !weapon->usesMagazine() || reloading_) return;
    if (weapon->bulletsInMagazine() >= weapon->magazineSize() || weapon->ammo() <= 0) return;
    reloading_ = true;
    reloadLeft_ = weapon->reloadTime();
    // The hands' reload lasts as long as the rounds take to arrive.
    hands_.Play(HandMotion::ReloadClip(*weapon), reloadLeft_);
    if (!weapon->PlayReloadSound())
        if (SoundSource* sound = reloadSound_.get()) sound->Play();
    aiming_ = false;
    ShowScope(false);
}

// Throws straight from the grenade slot, leaving current_ and the weapon in hand as they are.
void FPSWeapons::ThrowGrenade() {
    KitWeapon* grenade = KitWeaponAt(kGrenadeSlot);
    if (!grenade || !grenade->haveWeapon() || !grenade->cooledDown() || !grenade->loaded() || reloading_) return;
    Shoot(*grenade);
    hands_.Play("throw", kThrowSeconds);
}

void FPSWeapons::EndAim() {
    aiming_ = false;
    ShowScope(false);
}

void FPSWeapons::ShowScope(bool shown) const {
    if (LevelHooks* hooks = LevelHooks::Find(host().objects())) hooks->SetShowSlider(shown);
}

// Null covers a slot out of range, a slot with no KitWeapon and the -1 of empty hands, so callers
// pass current_ unchecked and test the result.
KitWeapon* FPSWeapons::KitWeaponAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= weapons_.size()) return nullptr;
    return weapons_[static_cast<std::size_t>(slot)].get();
}

bool FPSWeapons::Owned(int slot) const {
    const KitWeapon* weapon = KitWeaponAt(slot);
    return weapon && weapon->haveWeapon();
}

void FPSWeapons::Reflect(TypeBuilder<FPSWeapons>& type) {
    // A weapon's place in weaponOrder is its slot number, which is what firstWeapon holds.
    type.Field("weaponOrder", &FPSWeapons::weaponOrder_)
        .Field("firstWeapon", &FPSWeapons::firstWeapon_)
        .Field("drawTime", &FPSWeapons::drawTime_)
        .Field("reloadSound", &FPSWeapons::reloadSound_)
        .Field("explosionSound", &FPSWeapons::explosionSound_);
}

}  // namespace ashfront
