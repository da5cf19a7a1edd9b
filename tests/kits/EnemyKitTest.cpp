/*
 * Checks how enemies take damage, report their death, notice the player, move and shoot. Each test
 * builds a small scene by name, sets up positions and switches, runs it for a stretch of game time
 * and then reads hit points, brain state, positions and the deaths noted by the recording hooks.
 * Scenes are not shared between tests or cases, so every fight starts afresh. Where chance plays a
 * part, the checks use bands and tolerances; a fixed seed, by contrast, must repeat a fight
 * exactly.
 */
#include <gtest/gtest.h>

#include "kits/enemy/EnemyAI.h"
#include "kits/KitScene.h"
#include "kits/shooter/KitSound.h"
#include "platform/kits/HitBox.h"

namespace ashfront::kittest {
namespace {

TEST(EnemyDamageTest, DeathReportsTheRememberedHitExactlyOnce) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    NPCDamage& enemy = range.enemy();
    RecordingHooks& hooks = range.hooks();

    enemy.ApplyDamage(30.0f, "Chest", 12.5f, "Player");
    EXPECT_FLOAT_EQ(enemy.hitPoints(), 70.0f);
    // Damage that comes with no part and no tag keeps what was remembered.
    enemy.ApplyDamage(10.0f, "", 2.0f, "");
    // The hit without part or tag still costs its 10 points, but its distance of 2 is not
    // remembered either: part, distance and tag stay those of the first hit.
    EXPECT_FLOAT_EQ(enemy.hitPoints(), 60.0f);
    EXPECT_EQ(enemy.lastHitBody(), "Chest");
    EXPECT_FLOAT_EQ(enemy.lastDistance(), 12.5f);
    EXPECT_EQ(enemy.lastKillerTag(), "Player");
    EXPECT_TRUE(hooks.deaths.empty());

    // Far more than the 60 points left. The death must carry the Chest hit's details, not the
    // distance of 3 given here.
    enemy.ApplyDamage(500.0f, "", 3.0f, "");
    EXPECT_TRUE(enemy.dead());
    EXPECT_EQ(enemy.hitPoints(), 0.0f);  // exactly: the melee enemy stops on it
    // Neither more damage nor a direct kill may report a second death or replace the remembered
    // hit.
    enemy.ApplyDamage(10.0f, "NeckHead", 1.0f, "Player");
    enemy.Kill("NeckHead", 1.0f, "Player");
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].hitBody, "Chest");
    EXPECT_FLOAT_EQ(hooks.deaths[0].distance, 12.5f);
    EXPECT_EQ(hooks.deaths[0].killBy, "Player");

    // The dead are passed through.
    EXPECT_FALSE(range.game().Component<HitBox>("Enemy/NeckHead").strikable());
    // A shot fired at the body must leave the remembered part alone.
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(enemy.lastHitBody(), "Chest");
    // Gives the brain a few more frames before its state is read.
    range.Run(0.2f);
    EXPECT_EQ(range.brain().state(), EnemyBrain::State::Dead);
}

TEST(EnemyDamageTest, AnEnemyKilledWithNothingRememberedReportsNoPartAndNoTag) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    // A kill without any damage before it still reports one death, with both texts empty.
    range.enemy().Kill("", 7.0f, "");
    ASSERT_EQ(range.hooks().deaths.size(), 1u);
    EXPECT_EQ(range.hooks().deaths[0].hitBody, "");
    EXPECT_EQ(range.hooks().deaths[0].killBy, "");
}

TEST(EnemyDamageTest, EachPartMultipliesTheDamageItTakes) {
    const struct {
        const char* part;
        float left;
    } cases[] = {{"NeckHead", 60.0f}, {"Chest", 90.0f}, {"Leg", 94.0f}, {"Elbow", 90.0f}, {"", 90.0f}};
    // From 100 hit points a hit of 10 costs 40 at the head, 10 at the chest and 6 at the leg. An
    // unknown part or none counts like the chest. Each case needs its own scene, since damage adds
    // up.
    for (const auto& hit : cases) {
        KitScene range("Range");
        range.Run(KitScene::kFrame);
        range.enemy().ApplyDamage(10.0f, hit.part, 5.0f, "Player");
        EXPECT_FLOAT_EQ(range.enemy().hitPoints(), hit.left) << hit.part;
    }
}

// The range's target stands ten metres ahead, facing the player.
struct SightCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool wall;
    EnemyBrain::State state;
    bool hurt;
};

class SightTest : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightTest, AnEnemyAttacksWhatItCanSee) {
    const SightCase& sight = GetParam();
    KitScene range("Range");
    // The wall is the only difference between the two cases.
    range.game().Get("Wall").SetActive(sight.wall);
    range.brain().SetAiEnabled(true);
    range.Run(4.0f);
    EXPECT_EQ(range.brain().state(), sight.state);
    EXPECT_EQ(range.body().hitPoints() < 100.0f, sight.hurt);
}

INSTANTIATE_TEST_SUITE_P(Range, SightTest,
                         ::testing::Values(SightCase{"InTheOpen", false, EnemyBrain::State::Attack, true},
                                           SightCase{"BehindAWall", true, EnemyBrain::State::Idle, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAITest, AiOffStandsStillAndHoldsFireButStillDies) {
    KitScene range("Range");
    range.brain().SetAiEnabled(true);
    // The brain is switched on first, so that standing still is the work of this switch, which
    // acts on the enemies among the given objects.
    EnemyKit::SetAiEnabled(range.game().host().objects(), false);
    const Vector3 start = range.game().Get("Enemy").transform().position();
    range.Run(5.0f);
    EXPECT_FLOAT_EQ(range.body().hitPoints(), 100.0f);
    // Compared without tolerance: the enemy may not move at all.
    EXPECT_EQ(range.game().Get("Enemy").transform().position(), start);
    range.enemy().Kill("NeckHead", 10.0f, "Player");
    EXPECT_EQ(range.hooks().deaths.size(), 1u);

    // Switched back on, the others fight again.
    KitScene again("Range");
    // The reverse order, so the fighting that follows comes from the switch for all enemies.
    again.brain().SetAiEnabled(false);
    EnemyKit::SetAiEnabled(again.game().host().objects(), true);
    again.Run(5.0f);
    EXPECT_LT(again.body().hitPoints(), 100.0f);
}

TEST(EnemyAITest, ChasesAPlayerBeyondItsAttackRange) {
    KitScene range("Range");
    GameObject& enemy = range.game().Get("Enemy");
    enemy.transform().SetPosition({0.0f, 0.0f, 25.0f});  // seen at 30 m, attacked from 18 m
    range.brain().SetAiEnabled(true);
    range.Run(1.0f);
    EXPECT_EQ(range.brain().state(), EnemyBrain::State::Chase);
    EXPECT_LT(enemy.transform().position().z, 25.0f);
    range.Run(3.0f);
    EXPECT_EQ(range.brain().state(), EnemyBrain::State::Attack);
    EXPECT_LE(enemy.transform().position().z, 18.0f);
    // The allowance of a millimetre is for rounding where the enemy stops at its limit.
    EXPECT_GE(Vector3::Distance(enemy.transform().position(), Vector3::Zero()), 4.0f - 1e-3f);  // its keep distance
}

TEST(EnemyAITest, CoverTacticHidesBehindACrateAndStepsOutToShoot) {
    KitScene cover("Cover");
    // The cast gives access to seesPlayer; it throws if the scene's enemy has another kind of
    // brain.
    const auto& ai = dynamic_cast<const EnemyAI&>(cover.brain());
    bool hid = false;
    float hurtBeforeHiding = 0.0f;
    // Steps frame by frame, since hiding may be brief, and gives up after 360 frames.
    for (int frame = 0; frame < 6 * 60 && !hid; ++frame) {
        cover.Run(KitScene::kFrame);
        const Vector3 at = cover.game().Get("Enemy").transform().position();
        // Hidden: attacking, out of sight, on the far side of the crate (x 1.25..2.75, z 8.75..10.25).
        if (ai.state() == EnemyBrain::State::Attack && !ai.seesPlayer() && at.z > 10.25f && at.x < 3.1f) {
            hid = true;
            // Taken at the moment of hiding, so that any loss after it must come from shots fired
            // once the enemy has stepped out again.
            hurtBeforeHiding = cover.body().hitPoints();
        }
    }
    ASSERT_TRUE(hid);
    cover.Run(4.0f);
    EXPECT_LT(cover.body().hitPoints(), hurtBeforeHiding);
}

TEST(EnemyAITest, CharactersPlacedInsideABoxStepOutOfItOnTheirFirstFrame) {
    KitScene range("Range");
    GameObject& wall = range.game().Get("Wall");  // x -2..2, z 4.8..5.2
    wall.SetActive(true);
    GameObject& enemy = range.game().Get("Enemy");
    // Both characters start 0.1 m inside a long face of the wall and 1 m from its nearer end, so
    // the long face is the closest way out: the enemy goes from 5.1 to 5.55, the player from 4.9
    // to 4.45.
    enemy.transform().SetPosition({1.0f, 0.0f, 5.1f});
    range.player().transform().SetPosition({-1.0f, 0.0f, 4.9f});
    range.Run(KitScene::kFrame);
    // Each leaves by the nearest face, a radius clear of it.
    EXPECT_NEAR(enemy.transform().position().z, 5.2f + 0.35f, 1e-4f);
    EXPECT_NEAR(range.player().transform().position().z, 4.8f - 0.35f, 1e-4f);
}

TEST(EnemyAITest, TheSameSeedPlaysTheSameFight) {
    auto fight = [](std::uint32_t seed) {
        KitScene range("Range", seed);
        range.brain().SetAiEnabled(true);
        range.Run(8.0f);
        return std::pair{range.body().hitPoints(), range.game().Get("Enemy").transform().position()};
    };
    const auto first = fight(7);
    const auto second = fight(7);
    // Exact equality is meant: a difference in the last digit already shows that the two runs
    // parted.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Without a hit on the player, two fights in which nothing happened would pass as equal.
    EXPECT_LT(first.first, 100.0f);
}

// Counts shots by how often the enemy's shot sound has played. It is a running total, so a stretch
// of time needs the difference of two readings.
std::int64_t ShotsOf(KitScene& scene) { return scene.game().Component<KitSound>("Enemy/Shot").playCount(); }

// The duel's marksman holds its post and never misses a still player close by, so every miss is
// the range's doing or the running's.
struct Marksmanship {
    const char* name;
    float distance;
    bool running;
    float hitShare;
};

class MarksmanshipTest : public ::testing::TestWithParam<Marksmanship> {};

TEST_P(MarksmanshipTest, FewerShotsHitAtLongRangeOrARunningPlayer) {
    const Marksmanship& duel = GetParam();
    KitScene scene("Duel");
    scene.game().Get("Enemy").transform().SetPosition({0.0f, 0.0f, duel.distance});
    // Shots and hit points are read after this, so the time spent spotting the player does not
    // count.
    scene.Run(5.0f);  // long past spotting the player
    const float before = scene.body().hitPoints();
    const std::int64_t firedBefore = ShotsOf(scene);
    constexpr int kSeconds = 30;
    for (int second = 0; second < kSeconds; ++second) {
        // Turns round every second, right in even seconds and left in odd ones, so the player
        // keeps running without drifting away from the set distance.
        if (duel.running) scene.input().SetMove({second % 2 ? -1.0f : 1.0f, 0.0f});
        scene.Run(1.0f);
    }
    const auto shots = static_cast<float>(ShotsOf(scene) - firedBefore);
    // Enough shots for the share to mean something, and no division by zero.
    ASSERT_GT(shots, 50.0f);
    // Points lost per shot equal the share of hits because a hit costs one point here: the close,
    // still player, who is never missed, is expected to lose 1.0 per shot.
    EXPECT_NEAR((before - scene.body().hitPoints()) / shots, duel.hitShare, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(Duel, MarksmanshipTest,
                         ::testing::Values(Marksmanship{"CloseAndStill", 6.0f, false, 1.0f},
                                           Marksmanship{"FarAndStill", 40.0f, false, 0.44f},
                                           Marksmanship{"CloseAndRunning", 6.0f, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAITest, SpottingThePlayerTakesLongerTheFartherOffItIs) {
    auto firstShot = [](float distance) {
        KitScene scene("Duel");
        scene.game().Get("Enemy").transform().SetPosition({0.0f, 0.0f, distance});
        float seconds = 0.0f;
        // The limit of ten seconds ends the loop if no shot comes; the result then fails the upper
        // bounds below.
        while (ShotsOf(scene) == 0 && seconds < 10.0f) {
            scene.Run(KitScene::kFrame);
            seconds += KitScene::kFrame;
        }
        return seconds;
    };
    // Half a second to spot someone close, doubling every 15 m, give or take a few tenths.
    const float near = firstShot(5.0f);
    const float far = firstShot(35.0f);
    // The two bands do not overlap, 1.2 s against 1.3 s, so passing them also proves that the
    // farther enemy shoots later.
    EXPECT_GT(near, 0.5f);
    EXPECT_LT(near, 1.2f);
    EXPECT_GT(far, 1.3f);
    EXPECT_LT(far, 2.6f);
}

}  // namespace
}  // namespace ashfront::kittest
