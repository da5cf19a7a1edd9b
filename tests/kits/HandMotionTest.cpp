#include <gtest/gtest.h>

#include <string>

#include "kits/KitScene.h"
#include "kits/shooter/HandMotion.h"
#include "platform/kits/Weapon.h"

namespace ashfront {
namespace {

using kittest::KitScene;

std::string Clip(KitScene& range) { return std::string(range.weapons().handClip().name); }

// What the hands play follows what the weapons do: the draw as the level starts, then standing
// still, the kick of each shot, the reload over the gun's whole reload time, and the walk.
TEST(HandMotionTest, TheHandsPlayWhatTheWeaponsDo) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    EXPECT_EQ(Clip(range), "draw");
    range.Run(0.5f);
    EXPECT_EQ(Clip(range), "idle");
    EXPECT_EQ(range.weapons().handClip().length, 0.0f) << "a loop";

    Weapon& rifle = *range.weapons().weaponInHand();
    rifle.SetBulletsInMagazine(1);
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(Clip(range), "fire");

    range.Run(0.3f);
    range.input().PressFire();  // an empty magazine starts its reload
    range.Run(KitScene::kFrame);
    ASSERT_TRUE(range.weapons().reloading());
    EXPECT_EQ(range.weapons().handClip().name, HandMotion::ReloadClip(rifle));
    EXPECT_FLOAT_EQ(range.weapons().handClip().length, rifle.reloadTime());
    range.Run(rifle.reloadTime() - 0.1f);
    EXPECT_TRUE(range.weapons().handClip().name.starts_with("reload")) << "for as long as the rounds take";
    range.Run(0.2f);
    EXPECT_FALSE(range.weapons().reloading());
    EXPECT_EQ(Clip(range), "idle");

    range.input().SetMove({0.5f, 0.5f});
    range.Run(0.1f);
    EXPECT_EQ(Clip(range), "walk");
    EXPECT_NEAR(range.weapons().handClip().seconds, 0.1f, 0.02f) << "from the walk's start";
}

TEST(HandMotionTest, AnActionGivesWayToTheLoopAtItsEndAndToANewActionAtOnce) {
    HandMotion hands;
    hands.Play("reload", 2.0f);
    hands.Advance(1.0f, "idle");
    EXPECT_EQ(hands.clip().name, "reload");
    hands.Play("switch", 0.3f);  // a switch cuts the reload short
    hands.Advance(0.1f, "idle");
    EXPECT_EQ(hands.clip().name, "switch");
    EXPECT_NEAR(hands.clip().seconds, 0.1f, 1e-5f);
    hands.Advance(0.3f, "run");
    EXPECT_EQ(hands.clip().name, "run");
    EXPECT_NEAR(hands.clip().seconds, 0.1f, 1e-5f) << "the loop picks up where the action ended";
}

}  // namespace
}  // namespace ashfront
