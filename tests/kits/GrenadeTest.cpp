#include <gtest/gtest.h>

#include "kits/KitScene.h"
#include "kits/shooter/LiveGrenades.h"
#include "kits/shooter/TargetSet.h"
#include "platform/kits/LevelGeometry.h"

namespace ashfront::kittest {
namespace {

// Three soldiers round the origin: "Near" a metre off, "Far" 4.5 m off, "Sheltered" 3 m off
// behind a wall; the player stands far away at z = -20.
TEST(GrenadeTest, BlastFallsOffWithDistanceAndWallsShelter) {
    KitScene blast("Blast");
    blast.Run(KitScene::kFrame);
    LevelGeometry geometry;
    geometry.Collect(blast.game().host().objects());
    TargetSet targets;
    targets.Collect(blast.game().host().objects());
    const std::string tag = "Player";
    LiveGrenades grenades;
    const LiveGrenades::Surroundings world{geometry, targets, &blast.body(), tag};

    ASSERT_TRUE(grenades.Throw({{0.0f, 0.05f, 0.0f}, {}, {0.0f, 1.6f, -20.0f}, 1.0f, 150.0f, 6.0f}));
    grenades.Update(0.5f, world);
    EXPECT_FLOAT_EQ(blast.enemy("Near").hitPoints(), 100.0f);  // the fuse is still burning
    grenades.Update(0.6f, world);
    EXPECT_EQ(grenades.liveCount(), 0u);

    // Damage falls off in a straight line from the blast to the chest of each.
    const float far = 150.0f * (1.0f - Vector3::Distance({0.0f, 0.05f, 0.0f}, {0.0f, 1.2f, 4.5f}) / 6.0f);
    EXPECT_TRUE(blast.enemy("Near").dead());
    EXPECT_NEAR(blast.enemy("Far").hitPoints(), 100.0f - far, 1e-3f);
    EXPECT_FLOAT_EQ(blast.enemy("Sheltered").hitPoints(), 100.0f);
    EXPECT_FLOAT_EQ(blast.body().hitPoints(), 100.0f);
    // A blast strikes no part, but the kill is the thrower's, from where it was thrown.
    ASSERT_EQ(blast.hooks().deaths.size(), 1u);
    EXPECT_EQ(blast.hooks().deaths[0].hitBody, "");
    EXPECT_EQ(blast.hooks().deaths[0].killBy, "Player");
    EXPECT_NEAR(blast.hooks().deaths[0].distance, Vector3::Distance({1.0f, 0.0f, 0.0f}, {0.0f, 1.6f, -20.0f}), 1e-3f);

    // The thrower is not spared its own grenade.
    ASSERT_TRUE(grenades.Throw({{0.0f, 0.05f, -19.0f}, {}, {0.0f, 1.6f, -20.0f}, 0.1f, 150.0f, 6.0f}));
    grenades.Update(0.2f, world);
    EXPECT_LT(blast.body().hitPoints(), 100.0f);
}

}  // namespace
}  // namespace ashfront::kittest
