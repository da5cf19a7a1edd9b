#include <gtest/gtest.h>

#include "kits/KitScene.h"
#include "level/ZombieAI.h"
#include "platform/kits/Animator.h"

namespace ashfront::kittest {
namespace {

// The melee enemy starts 10 m from a target held a metre above the ground.
TEST(ZombieAIPaceTest, WalksOnTheGroundAtOneSpeedWhateverTheFrameRate) {
    for (const float hertz : {30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(hertz);
        KitScene scene("Horde");
        scene.Run(1.0f, 1.0f / hertz);
        const Vector3 at = scene.game().Get("Zombie").transform().position();
        EXPECT_NEAR(at.z, 10.0f - ZombieAI::kWalkSpeed, 0.01f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
    }
}

class ZombieAITest : public ::testing::Test {
protected:
    KitScene horde{"Horde"};
    GameObject& zombie() { return horde.game().Get("Zombie"); }
    Vector3 feet() { return zombie().transform().position(); }
};

TEST_F(ZombieAITest, StandsStillWhilePausedDeadOrWithTheAiOff) {
    horde.Run(0.5f);
    const float walked = feet().z;
    ASSERT_LT(walked, 10.0f);

    horde.game().host().shell().SetTimeScale(0.0f);
    horde.Run(1.0f);
    EXPECT_FLOAT_EQ(feet().z, walked);
    horde.game().host().shell().SetTimeScale(1.0f);

    EnemyKit::SetAiEnabled(horde.game().host().world(), false);
    horde.Run(1.0f);
    EXPECT_FLOAT_EQ(feet().z, walked);
    EnemyKit::SetAiEnabled(horde.game().host().world(), true);
    horde.Run(0.5f);
    EXPECT_LT(feet().z, walked);

    horde.enemy("Zombie").Kill("Chest", 5.0f, "Player");
    const float fell = feet().z;
    horde.Run(2.0f);
    EXPECT_FLOAT_EQ(feet().z, fell);
    EXPECT_EQ(horde.brain("Zombie").state(), EnemyBrain::State::Dead);
}

TEST_F(ZombieAITest, WithTheAiOffItHoldsItsAttack) {
    zombie().transform().SetPosition({0.0f, 0.0f, 1.5f});
    EnemyKit::SetAiEnabled(horde.game().host().world(), false);
    horde.Run(2.5f);
    EXPECT_FALSE(horde.game().Component<Animator>("Zombie").IsTriggerSet("Attack"));
    EnemyKit::SetAiEnabled(horde.game().host().world(), true);
    horde.Run(2.0f);
    EXPECT_TRUE(horde.game().Component<Animator>("Zombie").IsTriggerSet("Attack"));
}

}  // namespace
}  // namespace ashfront::kittest
