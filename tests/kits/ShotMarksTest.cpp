/*
 * Checks the pool and bookkeeping behind bullet holes, impact effects and tracers. The early tests
 * drive AgedPool and ShotMarks directly and move time only through Advance, so ages, caps and
 * burst counts follow from the steps written in each test. The last test fires a real weapon in a
 * scene and reads the same ShotMarks through the weapons object, along with the impact sounds. Its
 * shots build on one another: hole and sound counts carry over from one target to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "kits/KitScene.h"
#include "kits/shooter/KitSound.h"
#include "platform/kits/AgedPool.h"
#include "platform/kits/ImpactTraits.h"
#include "platform/kits/ShotMarks.h"

namespace ashfront::kittest {
namespace {

TEST(ShotMarksTest, APoolStaysBoundedReusesItsOldestAndRetiresAtTheEndOfLife) {
    // Three slots, each entry living one second. Advancing after each spawn gives the entries
    // distinct ages of 0.3, 0.2 and 0.1 s, so there is one clear oldest to replace.
    AgedPool<int, 3> pool(1.0f);
    for (int value = 1; value <= 3; ++value) {
        pool.Spawn(value);
        pool.Advance(0.1f);
    }
    EXPECT_EQ(pool.liveCount(), 3u);
    pool.Spawn(4);  // full: 1, the oldest, makes way
    EXPECT_EQ(pool.liveCount(), 3u);
    int sum = 0;
    for (const auto& entry : pool.entries())
        if (entry.live) sum += entry.value;
    // The sum shows which entry went: 9 means 1 was replaced, while losing 3 instead would leave
    // 7.
    EXPECT_EQ(sum, 2 + 3 + 4);

    pool.Advance(0.85f);  // 2 has lived 1.05 s, 3 0.95 s, 4 0.85 s
    EXPECT_EQ(pool.liveCount(), 2u);
    pool.Spawn(5);  // into the freed slot, so 3 stays
    EXPECT_EQ(pool.liveCount(), 3u);
    pool.Advance(0.2f);
    EXPECT_EQ(pool.liveCount(), 1u);  // only 5 is young enough
}

TEST(ShotMarksTest, HolesAreCappedAndFadeAwayAtTheEndOfTheirTime) {
    ShotMarks marks;
    for (std::size_t i = 0; i < ShotMarks::kMostHoles + 10; ++i) {
        // The x coordinate doubles as the strike's serial number, which lets the surviving holes
        // be told apart below.
        marks.Struck({static_cast<float>(i), 1, 0}, {0, 0, -1}, Surface::Concrete);
        // The small step orders the holes by age while keeping the whole run well inside a hole's
        // lifetime, so only the cap can remove one.
        marks.Advance(0.01f);
    }
    EXPECT_EQ(marks.holes().liveCount(), ShotMarks::kMostHoles);
    EXPECT_EQ(marks.impacts().liveCount(), ShotMarks::kMostImpacts);
    // The first ten holes were the ones reused.
    float lowest = 1e9f;
    for (const auto& entry : marks.holes().entries()) lowest = std::min(lowest, entry.value.point.x);
    EXPECT_EQ(lowest, 10.0f);

    EXPECT_FLOAT_EQ(ShotMarks::HoleOpacity(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ShotMarks::HoleOpacity(ShotMarks::kHoleSeconds - ShotMarks::kHoleFadeSeconds), 1.0f);
    // Opacity holds at 1 until the last kHoleFadeSeconds, then falls in a straight line: halfway
    // through the fade it is 0.5.
    EXPECT_FLOAT_EQ(ShotMarks::HoleOpacity(ShotMarks::kHoleSeconds - ShotMarks::kHoleFadeSeconds * 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ShotMarks::HoleOpacity(ShotMarks::kHoleSeconds), 0.0f);
    // A full lifetime in one step retires even the newest hole, whatever its age before.
    marks.Advance(ShotMarks::kHoleSeconds);
    EXPECT_EQ(marks.holes().liveCount(), 0u);
    EXPECT_EQ(marks.impacts().liveCount(), 0u);
}

// Each surface's effect, whether it keeps a hole, and what a model's surface strikes as.
using SurfaceCase = std::tuple<Surface, ImpactEffect, bool>;
class SurfaceEffectTest : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(SurfaceEffectTest, EachSurfaceThrowsUpItsOwnEffect) {
    const auto [surface, effect, hole] = GetParam();
    EXPECT_EQ(TraitsOf(surface).effect, effect);
    EXPECT_EQ(TraitsOf(surface).leavesHole, hole);
    ShotMarks marks;
    // A fresh ShotMarks takes a single strike, so the counts below belong to this surface alone.
    // An impact is expected for every surface, a hole only where the row says so.
    marks.Struck({}, {0, 1, 0}, surface);
    EXPECT_EQ(marks.impacts().liveCount(), 1u);
    EXPECT_EQ(marks.holes().liveCount(), hole ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceEffectTest,
                         ::testing::Values(SurfaceCase{Surface::Metal, ImpactEffect::Sparks, true},
                                         SurfaceCase{Surface::Concrete, ImpactEffect::Dust, true},
                                         SurfaceCase{Surface::Stone, ImpactEffect::Dust, true},
                                         SurfaceCase{Surface::Sand, ImpactEffect::Puff, false},
                                         SurfaceCase{Surface::Earth, ImpactEffect::Puff, false},
                                         SurfaceCase{Surface::Wood, ImpactEffect::Splinters, true},
                                         SurfaceCase{Surface::Water, ImpactEffect::Splash, false},
                                         SurfaceCase{Surface::Fabric, ImpactEffect::Puff, false},
                                         SurfaceCase{Surface::Flesh, ImpactEffect::HitPuff, false}));

TEST(ShotMarksTest, EveryThirdRoundOfAnAutomaticBurstIsATracerAndAPauseStartsAnew) {
    ShotMarks marks;
    std::string pattern;
    for (int round = 0; round < 7; ++round) {
        // The tracer decision is made at the moment of firing, before time moves on; rounds 3 and
        // 6 of the seven come out as T.
        pattern += marks.Fired(0.1f) ? 'T' : '.';
        marks.Advance(0.1f);
    }
    EXPECT_EQ(pattern, "..T..T.");
    EXPECT_EQ(marks.burstRounds(), 7);
    marks.Advance(0.5f);
    EXPECT_FALSE(marks.Fired(0.1f));
    // An eighth round in the same burst would not be a tracer either, so it is the count of 1 that
    // proves the restart.
    EXPECT_EQ(marks.burstRounds(), 1);
    // A gun slower than automatic fire never shows one.
    for (int round = 0; round < 6; ++round) {
        // Six rounds would hold two tracers, the third and the sixth, if this spacing counted as a
        // burst.
        EXPECT_FALSE(marks.Fired(0.25f));
        marks.Advance(0.25f);
    }
}

// The Range's rifle at the wall 4.8 m ahead, the ground and the enemy 10 m ahead.
TEST(ShotMarksTest, ShotsReportWhereTheyStruckTheWallTheGroundAndTheEnemy) {
    KitScene range("Range");
    range.game().Get("Wall").SetActive(true);
    range.Run(0.5f);  // the rifle is drawn
    const ShotMarks& marks = range.weapons().shotMarks();
    const auto& stone = range.game().Component<KitSound>("Player/FPS Weapons/impactStone");
    const auto& flesh = range.game().Component<KitSound>("Player/FPS Weapons/impactFlesh");

    range.input().PressFire();
    range.Run(KitScene::kFrame);
    // Stops here on a miss, since the strike read next would describe no shot.
    ASSERT_EQ(marks.impacts().liveCount(), 1u);
    ShotMarks::Strike wall = marks.lastStrike();
    EXPECT_NEAR(wall.point.z, 4.8f, 1e-3f);
    EXPECT_NEAR(wall.point.y, 1.6f, 0.1f);
    EXPECT_EQ(wall.normal, (Vector3{0, 0, -1}));
    EXPECT_EQ(wall.surface, Surface::Concrete);  // a plain box, as the range names no default
    EXPECT_EQ(marks.holes().liveCount(), 1u);
    EXPECT_EQ(stone.playCount(), 1);

    range.Run(0.5f);
    range.Look(0.0f, -30.0f);
    range.Run(KitScene::kFrame);
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    const ShotMarks::Strike ground = marks.lastStrike();
    EXPECT_NEAR(ground.point.y, 0.0f, 1e-4f);
    // From an eye height of 1.6 m, 30 degrees down meets the ground at 1.6 / tan 30°, about 2.77
    // m, which is short of the wall at 4.8 m.
    EXPECT_NEAR(ground.point.z, 1.6f / std::tan(30.0f * 3.14159265f / 180.0f), 0.25f);
    EXPECT_EQ(ground.normal, Vector3::Up());
    EXPECT_EQ(ground.surface, Surface::Earth);
    EXPECT_EQ(marks.holes().liveCount(), 1u);  // loose ground keeps none
    EXPECT_EQ(stone.playCount(), 1);           // nor rings like stone

    // The wall stands between the gun and the enemy, so it must go before the third shot.
    range.game().Get("Wall").SetActive(false);
    // Look turns by an amount rather than to an angle: +30 undoes the earlier -30 and levels the
    // view.
    range.Look(0.0f, 30.0f);
    range.Run(0.5f);
    const float hitPoints = range.enemy().hitPoints();
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    // Without a hit, lastStrike would still hold an earlier shot, so the checks below depend on
    // this one.
    ASSERT_LT(range.enemy().hitPoints(), hitPoints);
    const ShotMarks::Strike hit = marks.lastStrike();
    EXPECT_EQ(hit.surface, Surface::Flesh);
    EXPECT_GT(hit.point.z, 9.5f);  // on the body, not behind it
    EXPECT_LT(hit.point.z, 10.0f);
    EXPECT_LT(hit.normal.z, -0.99f);  // the puff bursts back towards the gun
    EXPECT_EQ(flesh.playCount(), 1);
}

}  // namespace
}  // namespace ashfront::kittest
