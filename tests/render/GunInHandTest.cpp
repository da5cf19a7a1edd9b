#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/kits/PlayerInput.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/objects/GameObject.h"
#include "render/ReferencePicture.h"
#include "render/RenderedGame.h"

namespace ashfront {
namespace {

using testing::ReferencePicture;
using testing::RenderedGame;

// However the player turns and looks, the gun stays where the hand holds it: the muzzle lands on
// the same pixel, in the lower right of the screen.
TEST(GunInHandTest, StaysInTheLowerRightAtEveryHeadingAndPitch) {
    RenderedGame game;
    game.ToLevel(1);
    GameObject* player = ShooterKit::FindPlayer(game.host().world());
    ASSERT_NE(player, nullptr);
    GameObject* camera = player->FindChild(ShooterKit::kCameraObject);
    ASSERT_NE(camera, nullptr);
    const Vector2 screen = game.host().uiSystem().screenSize();
    const auto muzzle = [&](float heading, float pitch) {
        player->transform().SetLocalRotation(Quaternion::AngleAxis(heading, Vector3::Up()));
        camera->transform().SetLocalRotation(Quaternion::AngleAxis(-pitch, Vector3::Right()));
        game.Shoot();
        return game.view().renderer().levelPainter().muzzleOnScreen();
    };

    const Vector2 held = muzzle(0.0f, 0.0f);
    EXPECT_GT(held.x, screen.x * 0.5f);
    EXPECT_LT(held.x, screen.x);
    EXPECT_GT(held.y, screen.y * 0.5f);
    EXPECT_LT(held.y, screen.y);
    for (const float pitch : {-70.0f, -30.0f, 0.0f, 30.0f, 70.0f})
        for (float heading = 0.0f; heading < 360.0f; heading += 22.5f) {
            const Vector2 at = muzzle(heading, pitch);
            EXPECT_NEAR(at.x, held.x, 0.5f) << "heading " << heading << ", pitch " << pitch;
            EXPECT_NEAR(at.y, held.y, 0.5f) << "heading " << heading << ", pitch " << pitch;
        }
}

// The starting carbine is held as its model, in the place its boxes had: its muzzle socket lands
// within a pixel of where the boxes' muzzle did, and the flash comes out of it.
TEST(GunInHandTest, TheCarbineModelTakesTheBoxesPlace) {
    RenderedGame game;
    game.ToLevel(1);
    const GameObject* player = ShooterKit::FindPlayer(game.host().world());
    ASSERT_NE(player, nullptr);
    const Weapon* carbine = ShooterKit::Weapons(*player)->weaponInHand();
    ASSERT_NE(carbine, nullptr);
    EXPECT_EQ(carbine->heldModel(), "guns.glb");
    game.Shoot();
    const Vector2 muzzle = game.view().renderer().levelPainter().muzzleOnScreen();
    // Where the carbine's boxes put it on a 1280 x 720 screen.
    EXPECT_NEAR(muzzle.x, 745.5f, 1.0f);
    EXPECT_NEAR(muzzle.y, 441.1f, 1.0f);
}

// A gun switched to comes up into the hand over its draw: its muzzle starts low on the screen
// and rises to where the hand holds it once the draw is over.
TEST(GunInHandTest, ASwitchedToGunRisesIntoTheHandOverItsDraw) {
    RenderedGame game;
    game.ToLevel(1);
    const GameObject* player = ShooterKit::FindPlayer(game.host().world());
    ASSERT_NE(player, nullptr);
    WeaponsHolder& weapons = *ShooterKit::Weapons(*player);
    weapons.weapon(5).SetHaveWeapon(true);
    ShooterKit::Input(*player)->PressWeaponSlot(5);
    game.test().Step();
    ASSERT_GT(weapons.drawLeft(), 0.8f);
    game.Shoot();
    const float drawing = game.view().renderer().levelPainter().muzzleOnScreen().y;
    game.test().Step(30);
    EXPECT_EQ(weapons.drawLeft(), 0.0f);
    game.Shoot();
    const float held = game.view().renderer().levelPainter().muzzleOnScreen().y;
    EXPECT_GT(drawing, held + 40.0f) << "lower on the screen while it is drawn";
}

struct HeldGun {
    const char* name;  // the weapon's object, and its node in the model file
    int slot;
};

void PrintTo(const HeldGun& gun, std::ostream* out) { *out << gun.name; }

// The lower right quarter of the frame, where the hand holds the gun.
PngFile::Pixels LowerRight(const PngFile::Pixels& frame) {
    const auto width = static_cast<std::size_t>(frame.width), height = static_cast<std::size_t>(frame.height);
    PngFile::Pixels part;
    part.width = frame.width / 2;
    part.height = frame.height - frame.height / 2;
    for (std::size_t y = height / 2; y < height; ++y) {
        const std::uint8_t* start = frame.rgba.data() + (y * width + width / 2) * 4;
        part.rgba.insert(part.rgba.end(), start, start + static_cast<std::size_t>(part.width) * 4);
    }
    return part;
}

class HeldGunTest : public ::testing::TestWithParam<HeldGun> {};

// Every gun of the armory, once taken in hand, is drawn as its own model, and its first shot
// flashes at that model's muzzle.
TEST_P(HeldGunTest, IsDrawnAsItsOwnModelWithTheFlashAtItsMuzzle) {
    RenderedGame game;
    game.ToLevel(1);
    const GameObject* player = ShooterKit::FindPlayer(game.host().world());
    ASSERT_NE(player, nullptr);
    WeaponsHolder& weapons = *ShooterKit::Weapons(*player);
    Weapon& gun = weapons.weapon(GetParam().slot);
    ASSERT_EQ(gun.gameObject().name(), GetParam().name);
    EXPECT_EQ(gun.heldModel(), "guns.glb");
    gun.SetHaveWeapon(true);
    ShooterKit::Input(*player)->PressWeaponSlot(GetParam().slot);
    game.test().Step(30);  // past the draw
    ASSERT_EQ(weapons.weaponInHand(), &gun);
    game.Shoot();
    ShooterKit::Input(*player)->PressFire();
    game.test().Step();
    ASSERT_LT(gun.bulletsInMagazine(), gun.magazineSize()) << "the shot was fired";
    EXPECT_TRUE(ReferencePicture::Matches(std::string("gun_in_hand_") + GetParam().name, LowerRight(game.Shoot())));
}

INSTANTIATE_TEST_SUITE_P(EveryGun, HeldGunTest,
                         ::testing::Values(HeldGun{"WardenPistol", 1}, HeldGun{"CinderRevolver", 2},
                                           HeldGun{"HarbourHound", 3}, HeldGun{"Breacher12", 4},
                                           HeldGun{"KestrelRifle", 5}, HeldGun{"LongwatchMarksman", 6},
                                           HeldGun{"RidgelineSniper", 7}, HeldGun{"FurnaceMG", 8},
                                           HeldGun{"WaspMachinePistol", 9}, HeldGun{"AshfrontCarbine", 15}),
                         [](const ::testing::TestParamInfo<HeldGun>& info) { return std::string(info.param.name); });

struct Reload {
    HeldGun gun;
    const char* clip;  // what its hands play
};

void PrintTo(const Reload& reload, std::ostream* out) { *out << reload.gun.name; }

class HeldGunReloadTest : public ::testing::TestWithParam<Reload> {};

// Halfway through its reload each kind of gun is seen in its own: a magazine out of a rifle or a
// pistol's grip, a revolver's cylinder open, a pump gun's shells fed in one by one.
TEST_P(HeldGunReloadTest, ShowsItsOwnReloadHalfwayThrough) {
    RenderedGame game;
    game.ToLevel(1);
    const GameObject* player = ShooterKit::FindPlayer(game.host().world());
    ASSERT_NE(player, nullptr);
    WeaponsHolder& weapons = *ShooterKit::Weapons(*player);
    Weapon& gun = weapons.weapon(GetParam().gun.slot);
    gun.SetHaveWeapon(true);
    gun.SetAmmo(30);
    ShooterKit::Input(*player)->PressWeaponSlot(GetParam().gun.slot);
    game.test().Step(30);
    ShooterKit::Input(*player)->PressFire();
    game.test().Step(60);
    ShooterKit::Input(*player)->PressReload();
    game.test().Step();
    ASSERT_TRUE(weapons.reloading());
    EXPECT_EQ(weapons.handClip().name, GetParam().clip);
    game.Shoot();  // the arms see the reload begin
    game.test().Step(static_cast<int>(gun.reloadTime() * 30.0f));
    EXPECT_TRUE(ReferencePicture::Matches(std::string("gun_reload_") + GetParam().gun.name, game.Shoot()));
}

INSTANTIATE_TEST_SUITE_P(EachKindOfGun, HeldGunReloadTest,
                         ::testing::Values(Reload{{"WardenPistol", 1}, "reload_pistol"},
                                           Reload{{"CinderRevolver", 2}, "reload_revolver"},
                                           Reload{{"Breacher12", 4}, "reload_shells"},
                                           Reload{{"KestrelRifle", 5}, "reload"}),
                         [](const ::testing::TestParamInfo<Reload>& info) { return std::string(info.param.gun.name); });

}  // namespace
}  // namespace ashfront
