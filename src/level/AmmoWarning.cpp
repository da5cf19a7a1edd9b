/*
 * Gathers the crates, the player and their view once, then decides every frame whether the carried
 * guns are empty. That answer drives the rest of Update: the warning is shown or hidden by it, and
 * only while it holds are the crates searched and the arrow turned. Whether a crate is spent or
 * active is read afresh in each search, so a used crate drops out without having to report it.
 */
#include "level/AmmoWarning.h"

#include "level/DamageIndicator.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/services/Host.h"

namespace ashfront {

namespace {

void SetShown(GameObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

// Takes crates whether active or not, since NearestCrate tests that later.
void GatherCrates(GameObject& object, std::vector<Ref<AmmoCrate>>& crates) {
    if (auto* crate = object.GetComponent<AmmoCrate>()) crates.emplace_back(crate);
    for (std::size_t i = 0; i < object.childCount(); ++i) GatherCrates(object.child(i), crates);
}

}  // namespace

void AmmoWarning::Start() {
    for (GameObject* root : host().objects().Roots()) GatherCrates(*root, crates_);
    GameObject* player = ShooterKit::FindPlayer(host().objects());
    player_ = Ref<GameObject>(player);
    look_ = Ref<LookController>(player ? ShooterKit::Look(*player) : nullptr);
}

// An empty slot is skipped, but a single round left in either gun, loaded or spare, settles the
// answer as false. The carried flag keeps a player with no gun at all from counting as out of
// ammunition.
bool AmmoWarning::OutOfAmmunition() const {
    const GameObject* player = player_.get();
    const WeaponsHolder* weapons = player ? ShooterKit::Weapons(*player) : nullptr;
    if (!weapons) return false;
    bool carried = false;
    for (const auto which : {WeaponsHolder::Carried::Primary, WeaponsHolder::Carried::Secondary}) {
        const int slot = weapons->CarriedGunSlot(which);
        if (slot < 0) continue;
        const Weapon* gun = weapons->weaponIn(slot);
        if (!gun || gun->ammo() > 0 || gun->bulletsInMagazine() > 0) return false;
        carried = true;
    }
    return carried;
}

const AmmoCrate* AmmoWarning::NearestCrate(Vector3 feet) const {
    const AmmoCrate* nearest = nullptr;
    float best = 0.0f;
    for (const Ref<AmmoCrate>& ref : crates_) {
        const AmmoCrate* crate = ref.get();
        if (!crate || crate->spent() || !crate->gameObject().activeInHierarchy()) continue;
        const Vector3 away = crate->gameObject().transform().position() - feet;
        // Squared ground distance is enough to compare by, so no root is taken; height plays no
        // part.
        const float distance = away.x * away.x + away.z * away.z;
        if (!nearest || distance < best) {
            nearest = crate;
            best = distance;
        }
    }
    return nearest;
}

void AmmoWarning::Update() {
    GameObject* shown = warning.get();
    if (!shown) return;
    const bool out = OutOfAmmunition();
    SetShown(*shown, out);
    RectTransform* arrow = pointer.get();
    // Past this point player_ needs no null test: out is true only if OutOfAmmunition has just
    // found the player.
    if (!out || !arrow) return;
    const Vector3 feet = player_->transform().position();
    const AmmoCrate* crate = NearestCrate(feet);
    SetShown(arrow->gameObject(), crate != nullptr);
    const LookController* look = look_.get();
    if (!crate || !look) return;
    // Turned as the damage arc is towards a shot's source: the crate's side, ahead at the top.
    const Transform& view = look->gameObject().transform();
    const float turn = DamageIndicator::ArcTurn(feet, view.forward(), crate->gameObject().transform().position());
    // A crate directly to the right gives a turn of -90, which swings the upward arrow clockwise
    // to point right.
    arrow->gameObject().transform().SetLocalRotation(Quaternion::AngleAxis(turn, Vector3::Forward()));
}

void AmmoWarning::Reflect(TypeBuilder<AmmoWarning>& type) {
    type.Field("warning", &AmmoWarning::warning).Field("pointer", &AmmoWarning::pointer);
}

}  // namespace ashfront
