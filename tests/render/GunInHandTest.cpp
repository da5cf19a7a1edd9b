#include <gtest/gtest.h>

#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/objects/GameObject.h"
#include "render/RenderedGame.h"

namespace ashfront {
namespace {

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
    EXPECT_EQ(carbine->heldModel(), "carbine.glb");
    game.Shoot();
    const Vector2 muzzle = game.view().renderer().levelPainter().muzzleOnScreen();
    // Where the carbine's boxes put it on a 1280 x 720 screen.
    EXPECT_NEAR(muzzle.x, 745.5f, 1.0f);
    EXPECT_NEAR(muzzle.y, 441.1f, 1.0f);
}

}  // namespace
}  // namespace ashfront
