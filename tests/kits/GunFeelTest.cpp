#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "kits/KitScene.h"
#include "kits/shooter/FPSCamera.h"
#include "kits/shooter/FPSWeapons.h"
#include "kits/shooter/KitSound.h"
#include "kits/shooter/LiveGrenades.h"

namespace ashfront::kittest {
namespace {

// The Range's rifle has no recoil or spread figures of its own, so it reads the defaults: a kick
// of 1 degree up and up to 0.3 to the side, a rest spread of 0.5 widened 0.5 a shot to at most
// 4, 1.5 more while walking, closing at 6 degrees a second once the rifle has held its fire for
// its interval (0.1 s), and 0.4 of it left while aiming.

float ViewPitch(KitScene& range) {
    return std::asin(range.look().gameObject().transform().forward().y) * 180.0f / std::numbers::pi_v<float>;
}

float Heading(KitScene& range) {
    const Vector3 ahead = range.player().transform().forward();
    return std::atan2(ahead.x, ahead.z) * 180.0f / std::numbers::pi_v<float>;
}

TEST(GunFeelTest, AShotKicksTheViewUpAndItSettlesBackToTheAim) {
    KitScene range("Range");
    range.Run(0.5f);  // the rifle is drawn
    range.Look(0.0f, 10.0f);
    range.Run(KitScene::kFrame);
    const float aimedPitch = ViewPitch(range);
    const float aimedHeading = Heading(range);
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    range.Run(KitScene::kFrame);  // the camera has followed the kick, whichever ran first
    EXPECT_GT(ViewPitch(range) - aimedPitch, 0.5f);
    EXPECT_LT(ViewPitch(range) - aimedPitch, 1.0f + 1e-3f);
    EXPECT_LE(std::abs(Heading(range) - aimedHeading), 0.3f + 1e-3f);

    range.Run(1.0f);
    EXPECT_NEAR(ViewPitch(range), aimedPitch, 0.01f);
    EXPECT_NEAR(Heading(range), aimedHeading, 0.01f);
}

TEST(GunFeelTest, SpreadGrowsWithFiringAndWalkingAndAimingSteadiesIt) {
    KitScene range("Range");
    range.Run(0.5f);
    WeaponsHolder& weapons = range.weapons();
    EXPECT_FLOAT_EQ(weapons.spreadDegrees(), 0.5f);

    // Three shots open it by 0.5 each while the trigger is held.
    range.input().SetFireHeld(true);
    range.Run(0.25f);
    range.input().SetFireHeld(false);
    EXPECT_FLOAT_EQ(weapons.spreadDegrees(), 2.0f);
    range.input().SetFireHeld(true);
    range.Run(2.0f);  // never past its most
    range.input().SetFireHeld(false);
    EXPECT_FLOAT_EQ(weapons.spreadDegrees(), 4.5f);

    range.Run(1.5f);  // it closes back to the rest spread
    EXPECT_FLOAT_EQ(weapons.spreadDegrees(), 0.5f);
    range.input().SetMove({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(weapons.spreadDegrees(), 2.0f);
    range.input().PressZoom();
    range.Run(KitScene::kFrame);
    EXPECT_FLOAT_EQ(weapons.spreadDegrees(), 2.0f * 0.4f);
    range.input().SetMove({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(weapons.spreadDegrees(), 0.5f * 0.4f);
}

TEST(GunFeelTest, FootstepsKeepThePaceOfTheWalk) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    const auto& footstep = range.game().Component<KitSound>("Player/footstep");
    range.input().SetMove({1.0f, 0.0f});
    range.Run(2.0f);  // 9 m at 4.5 m/s: a step as it sets off, then one each 1.5 m
    EXPECT_EQ(footstep.playCount(), 6);
    range.input().PressZoom();  // aiming halves the pace: 4 m more
    range.Run(1.8f);
    EXPECT_EQ(footstep.playCount(), 9);
    range.input().SetMove({0.0f, 0.0f});
    range.Run(1.0f);
    EXPECT_EQ(footstep.playCount(), 9);
}

// Footing's player walks right over a beach, stone to a shot but sand to the feet, with three
// steps of sand, onto a metal deck plate (x 10 to 16, flush with the ground) with one; a quay of
// wood, with none, is the other level's ground.
TEST(GunFeelTest, AStepSoundsOfWhatIsUnderfootAndNeverTwiceTheSameInARow) {
    KitScene footing("Footing");
    testing::TestHost& game = footing.game();
    footing.Run(KitScene::kFrame);
    const std::vector<const KitSound*> sounds{
        &game.Component<KitSound>("Player/footsteps/sand/sand1"), &game.Component<KitSound>("Player/footsteps/sand/sand2"),
        &game.Component<KitSound>("Player/footsteps/sand/sand3"), &game.Component<KitSound>("Player/footsteps/metal/metal1"),
        &game.Component<KitSound>("Player/footstep")};
    std::vector<std::int64_t> counts(sounds.size(), 0);
    std::string heard;  // one letter a step: a, b, c on sand, m on metal, p the plain step
    const auto walk = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / KitScene::kFrame)); ++frame) {
            footing.Run(KitScene::kFrame);
            for (std::size_t i = 0; i < sounds.size(); ++i)
                if (sounds[i]->playCount() != counts[i]) {
                    heard += "abcmp"[i];
                    counts[i] = sounds[i]->playCount();
                }
        }
    };
    footing.input().SetMove({1.0f, 0.0f});
    walk(3.6f);  // steps at 0, 1.5 ... 7.5 and 9 m on the sand, 10.5 to 15 on the plate
    ASSERT_EQ(heard.size(), 11u) << heard;
    for (std::size_t step = 0; step < 7; ++step) {
        EXPECT_NE(std::string("abc").find(heard[step]), std::string::npos) << heard;
        if (step > 0) {
            EXPECT_NE(heard[step], heard[step - 1]) << heard;
        }
    }
    EXPECT_EQ(heard.substr(7), "mmmm");

    game.Get("Beach").SetActive(false);
    game.Get("Quay").SetActive(true);
    walk(1.0f);  // off the plate onto the quay, which has no steps of its own
    EXPECT_EQ(heard.substr(11), "ppp");
}

struct ShakeCase {
    float distance;
    float degrees;
};

class BlastShakeTest : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(BlastShakeTest, TheShakeFallsWithDistanceToNothingAtFiveRadii) {
    EXPECT_NEAR(LiveGrenades::BlastShake(GetParam().distance, 6.0f), GetParam().degrees, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, BlastShakeTest,
                         ::testing::Values(ShakeCase{0.0f, 3.0f}, ShakeCase{6.0f, 2.4f}, ShakeCase{15.0f, 1.5f},
                                           ShakeCase{30.0f, 0.0f}, ShakeCase{80.0f, 0.0f}));

TEST(GunFeelTest, AGrenadeShakesTheThrowersViewAndTheShakeDiesAway) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    const auto& camera = dynamic_cast<const FPSCamera&>(range.look());
    range.input().PressGrenade();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(camera.kick().shakeSwing(), 0.0f);
    range.Run(2.1f);  // the fuse
    ASSERT_EQ(dynamic_cast<FPSWeapons&>(range.weapons()).grenades().liveCount(), 0u);
    EXPECT_GT(camera.kick().shakeSwing(), 0.0f);
    range.Run(1.0f);
    EXPECT_EQ(camera.kick().shakeSwing(), 0.0f);
    EXPECT_EQ(camera.kick().offset(), Vector2{});
}

TEST(GunFeelTest, AHitFromAShooterIsRememberedWithWhereItCameFromWhileItsMarkFades) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    PlayerBody& body = range.body();
    EXPECT_FALSE(body.recentHit());
    body.ApplyDamage(5.0f);  // from nowhere in particular
    EXPECT_FALSE(body.recentHit());
    body.ApplyDamageFrom(5.0f, {3.0f, 1.0f, 7.0f});
    ASSERT_TRUE(body.recentHit());
    EXPECT_EQ(body.recentHit()->source, (Vector3{3.0f, 1.0f, 7.0f}));
    EXPECT_FLOAT_EQ(body.recentHit()->strength, 1.0f);
    EXPECT_FLOAT_EQ(body.hitPoints(), 90.0f);
    range.Run(0.6f);
    ASSERT_TRUE(body.recentHit());
    EXPECT_NEAR(body.recentHit()->strength, 0.5f, 0.02f);
    range.Run(0.7f);
    EXPECT_FALSE(body.recentHit());
}

struct PanCase {
    const char* name;
    Vector3 source;
    float pan;
};

class StereoPanTest : public ::testing::TestWithParam<PanCase> {};

// The listener at the origin looks along +z, so +x is to the right.
TEST_P(StereoPanTest, ASoundIsPannedByItsAngleFromTheView) {
    EXPECT_NEAR(KitSound::StereoPan({0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f}, GetParam().source), GetParam().pan, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Around, StereoPanTest,
                         ::testing::Values(PanCase{"Ahead", {0.0f, 1.0f, 10.0f}, 0.0f},
                                           PanCase{"Right", {8.0f, 1.0f, 0.0f}, 1.0f},
                                           PanCase{"Left", {-8.0f, 1.0f, 0.0f}, -1.0f},
                                           PanCase{"Behind", {0.0f, 1.0f, -5.0f}, 0.0f},
                                           PanCase{"AheadRight", {5.0f, 1.0f, 5.0f}, std::sqrt(0.5f)},
                                           PanCase{"BehindLeft", {-5.0f, 1.0f, -5.0f}, -std::sqrt(0.5f)},
                                           PanCase{"OwnSound", {0.5f, 0.0f, 0.0f}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ashfront::kittest
