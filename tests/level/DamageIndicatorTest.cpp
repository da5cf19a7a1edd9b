#include <gtest/gtest.h>

#include "level/CrosshairSpread.h"
#include "level/DamageIndicator.h"
#include "level/LevelFixture.h"
#include "platform/kits/EnemyKit.h"
#include "platform/math/Quaternion.h"
#include "platform/services/SoundService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ashfront::testing {
namespace {

constexpr const char* kOverlays = "LevelCanvas/PlayerOverlays/";

struct ArcCase {
    const char* name;
    Vector3 ahead;   // the view, from the origin
    Vector3 source;  // where the hit came from
    Vector2 side;    // where on the screen's edge the arc stands (y up)
};

class DamageArcTest : public ::testing::TestWithParam<ArcCase> {};

// The arc is drawn at the top of its turn; the turn must carry it to the shooter's side.
TEST_P(DamageArcTest, TheArcStandsOnTheSideTheHitCameFrom) {
    const ArcCase& arc = GetParam();
    const float turn = DamageIndicator::ArcTurn({0.0f, 1.6f, 0.0f}, arc.ahead, arc.source);
    const Vector3 top = Quaternion::AngleAxis(turn, Vector3::Forward()) * Vector3::Up();
    EXPECT_NEAR(top.x, arc.side.x, 1e-4f);
    EXPECT_NEAR(top.y, arc.side.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, DamageArcTest,
    ::testing::Values(ArcCase{"Ahead", {0, 0, 1}, {0, 1, 12}, {0, 1}}, ArcCase{"Right", {0, 0, 1}, {9, 1, 0}, {1, 0}},
                      ArcCase{"Behind", {0, 0, 1}, {0, 1, -4}, {0, -1}}, ArcCase{"Left", {0, 0, 1}, {-3, 1, 0}, {-1, 0}},
                      ArcCase{"AheadLeft", {0, 0, 1}, {-5, 1, 5}, {-0.70711f, 0.70711f}},
                      // Looking along +x, a shooter on +x is ahead and one on +z to the left.
                      ArcCase{"TurnedAhead", {1, 0, 0}, {7, 1, 0}, {0, 1}},
                      ArcCase{"TurnedLeft", {1, 0, 0}, {0, 1, 7}, {-1, 0}},
                      // Looking down at the ground still points by the heading.
                      ArcCase{"LookingDown", {0, -0.8f, 0.6f}, {6, 1, 0}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LowHealthTest, TheEdgesDarkenAndTheMixMufflesBelowTheShareOnly) {
    EXPECT_FLOAT_EQ(DamageIndicator::LowHealthDepth(100.0f, 100.0f, 0.35f), 0.0f);
    EXPECT_FLOAT_EQ(DamageIndicator::LowHealthDepth(35.0f, 100.0f, 0.35f), 0.0f);
    EXPECT_NEAR(DamageIndicator::LowHealthDepth(17.5f, 100.0f, 0.35f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(DamageIndicator::LowHealthDepth(0.0f, 100.0f, 0.35f), 1.0f);
    EXPECT_FLOAT_EQ(DamageIndicator::LowHealthDepth(10.0f, 0.0f, 0.35f), 0.0f);  // no maximum: nothing to read
}

TEST(CrosshairGapTest, TheGapIsWhereTheConesEdgeFallsOnTheScreenInWholeUnits) {
    EXPECT_EQ(CrosshairSpread::Gap(0.0f, 65.0f, 360.0f), 0.0f);
    // Half the field of view reaches the screen's top.
    EXPECT_EQ(CrosshairSpread::Gap(32.5f, 65.0f, 360.0f), 360.0f);
    EXPECT_EQ(CrosshairSpread::Gap(2.0f, 65.0f, 360.0f), 20.0f);  // 19.73
    // Zoomed in, the same spread stands wider.
    EXPECT_GT(CrosshairSpread::Gap(2.0f, 25.0f, 360.0f), CrosshairSpread::Gap(2.0f, 65.0f, 360.0f));
}

class HurtViewTest : public ::testing::Test {
protected:
    LevelFixture level;
    Image& Overlay(const std::string& name) { return level.game().Component<Image>(kOverlays + name); }
};

TEST_F(HurtViewTest, AShotLightsTheArcTowardsTheShooterUntilItsMarkFades) {
    level.Play(1);
    EnemyKit::SetAiEnabled(level.game().host().world(), false);
    level.game().Step();
    EXPECT_FALSE(level.Visible(std::string(kOverlays) + "damageArc"));
    const Transform& view = ShooterKit::Look(level.player())->gameObject().transform();
    const Vector3 right{view.forward().z, 0.0f, -view.forward().x};
    level.body().ApplyDamageFrom(5.0f, view.position() + right * 8.0f);
    level.game().Step();
    ASSERT_TRUE(level.Visible(std::string(kOverlays) + "damageArc"));
    const Quaternion turn = level.game().Get(std::string(kOverlays) + "damageArc").transform().localRotation();
    const Vector3 top = turn * Vector3::Up();
    EXPECT_NEAR(top.x, 1.0f, 1e-3f);
    EXPECT_GT(Overlay("damageArc/arc").color.a, 0.0f);
    level.game().Step(90);
    EXPECT_FALSE(level.Visible(std::string(kOverlays) + "damageArc"));
}

TEST_F(HurtViewTest, LowHealthDarkensTheEdgesAndMufflesTheSoundsUntilHealed) {
    level.Play(1);
    EnemyKit::SetAiEnabled(level.game().host().world(), false);
    level.game().Step();
    SoundService& sound = level.game().host().soundSystem();
    EXPECT_FALSE(level.Visible(std::string(kOverlays) + "hurtEdges"));
    EXPECT_EQ(sound.muffle(), 0.0f);
    level.body().ApplyDamage(level.body().maximumHitPoints() * 0.8f);
    level.game().Step();
    EXPECT_TRUE(level.Visible(std::string(kOverlays) + "hurtEdges"));
    EXPECT_GT(Overlay("hurtEdges").color.a, 0.0f);
    EXPECT_GT(sound.muffle(), 0.0f);
    level.body().Heal(level.body().maximumHitPoints(), false);
    level.game().Step();
    EXPECT_FALSE(level.Visible(std::string(kOverlays) + "hurtEdges"));
    EXPECT_EQ(sound.muffle(), 0.0f);
}

}  // namespace
}  // namespace ashfront::testing
