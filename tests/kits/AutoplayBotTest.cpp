#include <gtest/gtest.h>

#include "kits/KitScene.h"

namespace ashfront::kittest {
namespace {

// Two soldiers in the open who shoot back, and one behind a wall across the bot's way.
TEST(AutoplayBotTest, ClearsTheArenaWalkingRoundTheWallToTheLastOne) {
    KitScene arena("Arena");
    const RecordingHooks& hooks = arena.hooks();
    constexpr float kFrame = 1.0f / 30.0f;
    for (int frame = 0; frame < 120 * 30 && hooks.deaths.size() < 3; ++frame) arena.Run(kFrame, kFrame);

    ASSERT_EQ(hooks.deaths.size(), 3u);
    for (const auto& death : hooks.deaths) EXPECT_EQ(death.killBy, "Player");
    EXPECT_FALSE(arena.body().dead());
    EXPECT_EQ(hooks.levelFailures, 0);
}

TEST(AutoplayBotTest, TakesUpAnotherGunWhenOneRunsDry) {
    KitScene arena("Arena");
    WeaponsHolder& weapons = arena.weapons();
    Weapon& rifle = weapons.weapon(1);
    rifle.SetBulletsInMagazine(2);
    rifle.SetAmmo(0);
    weapons.weapon(0).SetHaveWeapon(false);
    constexpr float kFrame = 1.0f / 30.0f;
    arena.Run(2.0f, kFrame);
    // Nothing left anywhere, empty slots included: it holds its fire.
    EXPECT_EQ(rifle.bulletsInMagazine(), 0);
    EXPECT_EQ(weapons.currentWeaponSlot(), 1);
    EXPECT_FALSE(arena.input().fireHeld());
    EXPECT_TRUE(arena.game().TakeErrors().empty());

    Weapon& shotgun = weapons.weapon(2);
    shotgun.SetHaveWeapon(true);
    shotgun.SetAmmo(12);
    const int rounds = shotgun.bulletsInMagazine() + shotgun.ammo();
    arena.Run(1.0f, kFrame);
    EXPECT_EQ(weapons.currentWeaponSlot(), 2);
    EXPECT_LT(shotgun.bulletsInMagazine() + shotgun.ammo(), rounds);
}

}  // namespace
}  // namespace ashfront::kittest
