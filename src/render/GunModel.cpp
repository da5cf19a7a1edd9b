/*
 * Turns a weapon's figures into a short list of coloured boxes, a muzzle point and a holding
 * place. Build clears the list and picks a grenade, handgun or long gun layout; each layout adds
 * its boxes through Add and sets the muzzle and hold to match. The getters describe whatever the
 * last Build made, so it must run again when the weapon changes.
 */
#include "render/GunModel.h"

#include <algorithm>

#include "platform/kits/Weapon.h"

namespace ashfront {

namespace {

constexpr Color kSteel{0.3f, 0.31f, 0.34f, 1.0f};
constexpr Color kDarkSteel{0.16f, 0.16f, 0.18f, 1.0f};
constexpr Color kFurniture{0.32f, 0.27f, 0.2f, 1.0f};
constexpr Color kGrenadeBody{0.25f, 0.3f, 0.18f, 1.0f};

}  // namespace

void GunModel::Add(Vector3 centre, Vector3 size, Color color) {
    // A part past kMostParts is dropped silently. The fullest layout, a long gun with magazine and
    // sight, uses seven of the eight places.
    if (count_ < kMostParts) parts_[count_++] = {centre, size, color};
}

void GunModel::Build(const Weapon& weapon, bool grenade) {
    count_ = 0;
    if (grenade) {
        Add({0.0f, 0.0f, 0.0f}, {0.07f, 0.09f, 0.07f}, kGrenadeBody);
        Add({0.0f, 0.055f, 0.0f}, {0.03f, 0.025f, 0.03f}, kDarkSteel);
        Add({0.025f, 0.05f, 0.0f}, {0.012f, 0.05f, 0.02f}, kSteel);
        muzzle_ = {0.0f, 0.0f, -0.05f};
        hold_ = kLongGunHold;
        return;
    }
    // The clamp keeps BuildLongGun's barrel between 0.12 m and 0.57 m, whatever the weapon's
    // range.
    const float reach = std::clamp(weapon.range(), 15.0f, 120.0f);
    // A small magazine, a modest reach and a light round make a gun held in the hand; a
    // shotgun's heavy charge has it shouldered however short it is.
    if (weapon.magazineSize() <= 20 && reach <= 60.0f && weapon.damage() < 65.0f) BuildHandgun(weapon);
    else BuildLongGun(weapon, reach);
}

void GunModel::BuildHandgun(const Weapon& weapon) {
    const bool revolver = weapon.magazineSize() <= 6;
    const float slide = revolver ? 0.1f : 0.19f;
    // The rear end stays at z 0.065 for both lengths: 0.19 centred at -0.03 and 0.1 centred at
    // 0.015 both end there.
    Add({0.0f, 0.012f, -0.03f + (0.19f - slide) * 0.5f}, {0.034f, 0.036f, slide}, kSteel);  // slide, or top strap
    Add({0.0f, -0.07f, 0.035f}, {0.032f, 0.11f, 0.05f}, kFurniture);                         // grip
    Add({0.0f, -0.034f, -0.03f}, {0.01f, 0.024f, 0.05f}, kDarkSteel);                        // trigger guard
    if (revolver) {
        Add({0.0f, -0.002f, -0.02f}, {0.05f, 0.05f, 0.055f}, kDarkSteel);  // cylinder
        Add({0.0f, 0.014f, -0.12f}, {0.022f, 0.022f, 0.13f}, kDarkSteel);  // barrel
        muzzle_ = {0.0f, 0.014f, -0.195f};
    } else {
        Add({0.0f, -0.014f, -0.07f}, {0.03f, 0.022f, 0.1f}, kDarkSteel);  // frame under the slide
        muzzle_ = {0.0f, 0.012f, -0.135f};
    }
    // A machine pistol's long magazine hangs ahead of the trigger guard.
    if (weapon.magazineSize() > 12) Add({0.0f, -0.075f, -0.085f}, {0.026f, 0.1f, 0.035f}, kDarkSteel);
    hold_ = kHandgunHold;
}

void GunModel::BuildLongGun(const Weapon& weapon, float reach) {
    // A reach of 60 gives 0.12 + 45 / 105 * 0.45, about 0.31 m.
    const float barrel = 0.12f + (reach - 15.0f) / 105.0f * 0.45f;
    constexpr float body = 0.3f;

    Add({0.0f, 0.0f, 0.0f}, {0.05f, 0.07f, body}, kSteel);                                     // receiver
    Add({0.0f, 0.012f, -body * 0.5f - barrel * 0.5f}, {0.022f, 0.022f, barrel}, kDarkSteel);  // barrel
    Add({0.0f, -0.075f, body * 0.3f}, {0.04f, 0.1f, 0.045f}, kFurniture);                     // grip
    // Eight rounds or fewer show no magazine, 30 give a box 0.16 m tall, and more than 40 give the
    // drum.
    if (weapon.magazineSize() > 40)
        Add({0.0f, -0.07f, -body * 0.1f}, {0.09f, 0.09f, 0.09f}, kDarkSteel);  // drum
    else if (weapon.magazineSize() > 8)
        Add({0.0f, -0.08f, -body * 0.15f}, {0.035f, 0.1f + 0.002f * static_cast<float>(weapon.magazineSize()), 0.05f}, kDarkSteel);
    Add({0.0f, -0.02f, body * 0.5f + 0.12f}, {0.045f, 0.08f, 0.24f}, kFurniture);                   // stock
    Add({0.0f, -0.01f, -body * 0.5f - barrel * 0.25f}, {0.045f, 0.045f, barrel * 0.45f}, kFurniture);  // handguard
    if (weapon.zoomFieldOfView() < 30.0f)
        Add({0.0f, 0.06f, -0.02f}, {0.035f, 0.035f, 0.22f}, kDarkSteel);  // telescopic sight
    // Three centimetres ahead of the barrel's front face, so the flash starts clear of it.
    muzzle_ = {0.0f, 0.012f, -body * 0.5f - barrel - 0.03f};
    hold_ = kLongGunHold;
}

}  // namespace ashfront
