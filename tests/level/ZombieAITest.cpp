#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kits/KitScene.h"
#include "level/ZombieAI.h"
#include "platform/kits/Animator.h"
#include "platform/kits/SolidBox.h"

namespace ashfront::kittest {
namespace {

// The melee enemy starts 10 m from a target held a metre above the ground.
TEST(ZombieAIPaceTest, WalksOnTheGroundAtOneSpeedWhateverTheFrameRate) {
    for (const float hertz : {30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(hertz);
        KitScene scene("Horde");
        // One second in steps of 1/30, 1/60 or 1/120 s. A move counted per frame instead of per
        // second would differ fourfold between the slowest and the fastest run.
        scene.Run(1.0f, 1.0f / hertz);
        const Vector3 at = scene.game().Get("Zombie").transform().position();
        EXPECT_NEAR(at.z, 10.0f - ZombieAI::kWalkSpeed, 0.01f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
    }
}

class ZombieAITest : public ::testing::Test {
protected:
    // Built anew for each test, so the enemy is back at its starting place each time.
    KitScene horde{"Horde"};
    GameObject& zombie() { return horde.game().Get("Zombie"); }
    Vector3 feet() { return zombie().transform().position(); }
};

TEST_F(ZombieAITest, StandsStillWhilePausedDeadOrWithTheAiOff) {
    horde.Run(0.5f);
    const float walked = feet().z;
    // Proves that it walks at all; otherwise the checks for standing still would pass for an enemy
    // that cannot move.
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
    // Read again after the kill, because the enemy has walked on since the earlier reading.
    const float fell = feet().z;
    horde.Run(2.0f);
    EXPECT_FLOAT_EQ(feet().z, fell);
    EXPECT_EQ(horde.brain("Zombie").state(), EnemyBrain::State::Dead);
}

TEST_F(ZombieAITest, WithTheAiOffItHoldsItsAttack) {
    zombie().transform().SetPosition({0.0f, 0.0f, 1.5f});
    EnemyKit::SetAiEnabled(horde.game().host().world(), false);
    // Longer than the 2 s that suffice for an attack below, so a mere delay before the first blow
    // does not explain the missing trigger.
    horde.Run(2.5f);
    EXPECT_FALSE(horde.game().Component<Animator>("Zombie").IsTriggerSet("Attack"));
    EnemyKit::SetAiEnabled(horde.game().host().world(), true);
    horde.Run(2.0f);
    EXPECT_TRUE(horde.game().Component<Animator>("Zombie").IsTriggerSet("Attack"));
}

// A melee enemy 1.5 m from a player of 100 hit points, its lunge taking 10 after a 0.5 s wind-up
// and resting 1 s after each blow.
class ZombieLungeTest : public ::testing::Test {
protected:
    KitScene scene{"Lunge"};
    float hp() { return scene.body().hitPoints(); }
};

TEST_F(ZombieLungeTest, ALungeInReachTakesTheRecordsFigureOncePerLunge) {
    // Time into the fight, and the hit points left then: a blow lands 0.5 s into each 1.5 s.
    const std::pair<float, float> fight[] = {{0.4f, 100.0f}, {0.6f, 90.0f}, {1.9f, 90.0f}, {2.1f, 80.0f},
                                             {3.4f, 80.0f}, {3.6f, 70.0f}};
    float ran = 0.0f;
    for (const auto& [at, left] : fight) {
        scene.Run(at - ran);
        ran = at;
        EXPECT_FLOAT_EQ(hp(), left) << at << " s in";
    }
    // The blow came through the body's damage from a source, so the HUD points at the enemy.
    const auto hit = scene.body().recentHit();
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->source.z, 1.5f, 0.01f);
}

TEST_F(ZombieLungeTest, APlayerWhoStepsOutOfReachDuringTheWindUpIsMissed) {
    scene.Run(0.2f);
    ASSERT_EQ(scene.brain("Zombie").state(), EnemyBrain::State::Attack);
    scene.player().transform().SetPosition({0.0f, 0.0f, 1.5f - ZombieAI::kLungeReach - 0.5f});
    scene.Run(0.5f);
    EXPECT_FLOAT_EQ(hp(), 100.0f);
    EXPECT_EQ(scene.brain("Zombie").state(), EnemyBrain::State::Chase) << "it walks after the player again";
}

// The crate (4 m wide, 1.5 m deep, centred 6 m out) stands square between the enemy, 12 m out, and
// the player.
TEST(ZombieSteeringTest, GoesRoundABoxBetweenItAndThePlayerWithoutEnteringIt) {
    KitScene scene("Crate");
    GameObject& zombie = scene.game().Get("Zombie");
    const Aabb crate = scene.game().Component<SolidBox>("Crate").WorldBounds();
    bool reached = false;
    for (int frame = 0; frame < 60 * 20 && !reached; ++frame) {
        scene.Run(KitScene::kFrame);
        const Vector3 feet = zombie.transform().position();
        const float dx = feet.x - std::clamp(feet.x, crate.min.x, crate.max.x);
        const float dz = feet.z - std::clamp(feet.z, crate.min.z, crate.max.z);
        ASSERT_GE(std::sqrt(dx * dx + dz * dz), ZombieAI::kRadius - 1e-3f)
            << "inside the crate at " << feet.x << ", " << feet.z << " on frame " << frame;
        reached = std::hypot(feet.x, feet.z) <= ZombieAI::kReach;
    }
    EXPECT_TRUE(reached) << "stuck at " << zombie.transform().position().x << ", " << zombie.transform().position().z;
}

}  // namespace
}  // namespace ashfront::kittest
