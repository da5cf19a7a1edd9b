#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/GameData.h"
#include "kits/shooter/TargetSet.h"
#include "level/ZombieAI.h"
#include "model/ClipPlayer.h"
#include "model/HitBoxRig.h"
#include "model/ModelRenderer.h"
#include "platform/kits/Animator.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/HitBox.h"
#include "platform/kits/NPCDamage.h"
#include "platform/objects/GameObject.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Crane Yard, where the dead walk in among the soldiers.
class MeleeBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Load("Splash");  // the catalogue holder
        game.Step();
        game.prefs().SetInt("LastStoryIndex", 0);
        game.prefs().SetInt("0LastLevelIndex", 2);
        game.prefs().SetInt("LevelToPlay", 3);
        game.Load(GameData::instance->allStoryInformation.at(0).storySceneName);
        game.Step(2);
        ASSERT_EQ(GameData::instance->allStoryInformation.at(0).allLevelInformation.at(2).levelTitle, "Crane Yard");
        GameObject& enemies = game.Get("AllLevels/Level3/LevelEnemy");
        for (std::size_t i = 0; i < enemies.childCount(); ++i)
            if (enemies.child(i).GetComponent<ZombieAI>()) melee.push_back(&enemies.child(i));
        ASSERT_EQ(melee.size(), 3u);
    }

    void AiOff() { EnemyKit::SetAiEnabled(game.host().world(), false); }
    static const ModelRenderer& Shown(const GameObject& enemy) { return *enemy.GetComponent<ModelRenderer>(); }
    static Animator& AnimatorOf(GameObject& enemy) { return *enemy.GetComponent<Animator>(); }
    static float Duration(const ModelRenderer& shown, const std::string& clip) {
        return shown.model()->clips.at(static_cast<std::size_t>(shown.model()->FindClip(clip))).duration;
    }
    // Where a joint of the drawn pose stands in the level.
    static Vector3 JointInWorld(const GameObject& enemy, const char* joint) {
        const ModelRenderer& shown = Shown(enemy);
        const int node = shown.model()->FindNode(joint);
        return enemy.transform().TransformPoint(shown.pose().node(static_cast<std::size_t>(node)).translation());
    }

    TestHost game;
    std::vector<GameObject*> melee;
};

TEST_F(MeleeBodyTest, TheBodyKeepsToItsBudgetWithAPlainerOneFarOff) {
    const Model& model = *Shown(*melee.front()).model();
    EXPECT_EQ(model.file, "melee.glb");
    const auto triangles = [&](const char* node) {
        std::size_t count = 0;
        for (const Model::Primitive& part : model.meshes.at(static_cast<std::size_t>(model.nodes.at(static_cast<std::size_t>(model.FindNode(node))).mesh)).primitives)
            count += part.indices.size() / 3;
        return count;
    };
    EXPECT_LE(triangles("melee_body"), 6000u);
    EXPECT_LT(triangles("melee_body_far"), triangles("melee_body") / 4);
    const Model::Node& nearBody = model.nodes.at(static_cast<std::size_t>(model.FindNode("melee_body")));
    const Model::Node& farBody = model.nodes.at(static_cast<std::size_t>(model.FindNode("melee_body_far")));
    for (const float metres : {0.0f, 10.0f, 24.9f, 25.0f, 60.0f}) {
        SCOPED_TRACE(metres);
        EXPECT_NE(nearBody.ShownAt(metres), farBody.ShownAt(metres));
        EXPECT_EQ(farBody.ShownAt(metres), metres >= 25.0f);
    }
    for (const char* clip : {"idle", "shamble", "lunge", "hit", "death_front", "death_back"}) EXPECT_GE(model.FindClip(clip), 0) << clip;
}

// What ZombieAI sets on its animator, one step after another on one enemy, and the clip that
// shows for it.
TEST_F(MeleeBodyTest, EachAnimatorStatePlaysItsClip) {
    AiOff();
    GameObject& enemy = *melee.front();
    Animator& animator = AnimatorOf(enemy);
    struct Step {
        int animState;
        const char* trigger;
        float seconds;
        const char* clip;
    };
    const Step steps[] = {
        {0, "", 0.5f, "idle"},
        {1, "", 0.5f, "shamble"},
        {3, "", 0.5f, "idle"},          // at its target, between lunges
        {3, "Attack", 0.3f, "lunge"},
        {3, "", 1.2f, "idle"},          // the lunge over
        {1, "Hit", 0.1f, "hit"},
        {1, "", 0.6f, "shamble"},       // the flinch over
        {3, "Die", 0.1f, "death_front"},
        {1, "Attack", 2.0f, "death_front"},
        {0, "Hit", 1.0f, "death_front"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.animState) + " " + step.trigger);
        animator.SetInteger("AnimState", step.animState);
        if (*step.trigger) animator.SetTrigger(step.trigger);
        game.Step(static_cast<int>(std::lround(step.seconds / kFrame)));
        EXPECT_EQ(Shown(enemy).clipName(), step.clip);
    }
    EXPECT_FLOAT_EQ(Shown(enemy).clipTime(), Duration(Shown(enemy), "death_front"));
}

// The shamble plays at the pace of the walk, so the foot on the ground stays where it was put
// while the body passes over it, whatever the speed.
TEST_F(MeleeBodyTest, TheShambleKeepsItsPlantedFootStill) {
    AiOff();
    GameObject& enemy = *melee.front();
    AnimatorOf(enemy).SetInteger("AnimState", 1);
    for (const float speed : {0.8f, 1.2f, 1.6f}) {
        SCOPED_TRACE(speed);
        const auto walk = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Transform& place = enemy.transform();
                place.SetPosition(place.position() + place.forward() * (speed * kFrame));
                game.Step();
            }
        };
        walk(30);
        EXPECT_NEAR(Shown(enemy).groundSpeed(), speed, 0.02f);
        // Each spell of a foot on the ground: where it was put down, and how far it has drifted
        // from there while the body walked on over it.
        float mostDrift = 0.0f;
        int stances = 0;
        std::optional<Vector3> putDown[2];
        int framesDown[2] = {0, 0};
        for (int frame = 0; frame < 150; ++frame) {
            walk(1);
            for (int side = 0; side < 2; ++side) {
                const Vector3 ankle = JointInWorld(enemy, side == 0 ? "foot.L" : "foot.R");
                const Vector3 onGround{ankle.x, 0.0f, ankle.z};
                // Standing, an ankle is 9 cm off the ground its feet stand on.
                if (ankle.y - enemy.transform().position().y >= 0.0905f) {
                    putDown[side].reset();
                    continue;
                }
                if (!putDown[side]) {
                    putDown[side] = onGround;
                    framesDown[side] = 0;
                }
                if (++framesDown[side] == 10) ++stances;
                mostDrift = std::max(mostDrift, Vector3::Distance(onGround, *putDown[side]));
            }
        }
        EXPECT_GE(stances, 4);
        // The body passes 30 to 60 cm over a planted foot; a foot that slid would go with it.
        EXPECT_LT(mostDrift, 0.02f);
    }
}

// In play: walking at the player it shambles, a wound makes it flinch and walk on, a killing one
// drops it, and it stays down where it fell, each taking its turn of the two falls.
TEST_F(MeleeBodyTest, ItShamblesFlinchesAndTheDeadStayDown) {
    game.Step(60);
    // The stride plays at the pace it walks (slower where it brushes past a box it steers round:
    // the pace is smoothed over a tenth of a second), a walk's pace at most.
    std::vector<Vector3> before;
    for (const GameObject* enemy : melee) before.push_back(enemy->transform().position());
    game.Step(6);
    for (std::size_t i = 0; i < melee.size(); ++i) {
        const GameObject* enemy = melee[i];
        const float walked = Vector3::Distance(enemy->transform().position(), before[i]) * 10.0f;
        EXPECT_EQ(Shown(*enemy).clipName(), "shamble") << enemy->name();
        EXPECT_NEAR(Shown(*enemy).groundSpeed(), walked, 0.1f) << enemy->name();
        EXPECT_LE(walked, ZombieAI::kWalkSpeed + 0.01f) << enemy->name();
    }
    EnemyKit::Damage(*melee[0])->ApplyDamage(10.0f, "Arm", 12.0f, "Player");
    game.Step(3);
    EXPECT_EQ(Shown(*melee[0]).clipName(), "hit");
    game.Step(60);
    EXPECT_EQ(Shown(*melee[0]).clipName(), "shamble");

    const char* const falls[] = {"death_front", "death_back"};
    for (int i = 0; i < 2; ++i) EnemyKit::Damage(*melee[static_cast<std::size_t>(i)])->Kill("Chest", 12.0f, "Player");
    game.Step(120);
    Vector3 fellAt[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(falls[i]);
        GameObject& enemy = *melee[static_cast<std::size_t>(i)];
        EXPECT_EQ(Shown(enemy).clipName(), falls[i]);
        EXPECT_FLOAT_EQ(Shown(enemy).clipTime(), Duration(Shown(enemy), falls[i]));
        EXPECT_LT(JointInWorld(enemy, "head").y - enemy.transform().position().y, 0.45f);
        fellAt[i] = enemy.transform().position();
    }
    game.Step(600);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(falls[i]);
        GameObject& enemy = *melee[static_cast<std::size_t>(i)];
        EXPECT_EQ(Shown(enemy).clipName(), falls[i]);
        EXPECT_FLOAT_EQ(Shown(enemy).clipTime(), Duration(Shown(enemy), falls[i]));
        EXPECT_EQ(enemy.transform().position(), fellAt[i]);
        EXPECT_LT(JointInWorld(enemy, "head").y - enemy.transform().position().y, 0.45f);
    }
    EXPECT_EQ(Shown(*melee[2]).clipName(), "shamble") << "the one left alive walks on";
}

// The hit boxes stand on the joints in every clip: a shot from above at the drawn head strikes
// the head, and one at the place a standing head was misses it once it has fallen.
TEST_F(MeleeBodyTest, HitBoxesFollowTheJointsInEveryClip) {
    GameObject& enemy = *melee.front();
    const Model& model = *Shown(enemy).model();
    const std::size_t head = static_cast<std::size_t>(model.FindNode("head"));
    const Transform& place = enemy.transform();
    TargetSet targets;
    targets.Collect(game.host().objects());
    const auto struck = [&](Vector3 at) {
        const Vector3 origin = at + Vector3{0.0f, 2.0f, 0.0f};
        TargetSet::Strike strike;
        if (!targets.Raycast(origin, (at - origin).Normalized(), 10.0f, strike)) return std::string("nothing");
        return strike.box->part();
    };
    EXPECT_EQ(struck(JointInWorld(enemy, "head")), "NeckHead");

    struct Moment {
        const char* clip;
        float time;
        bool fallen;
    };
    const Moment moments[] = {{"idle", 0.0f, false},         {"idle", 1.3f, false}, {"shamble", 0.2f, false},
                              {"shamble", 0.6f, false},      {"lunge", 1.0f, false}, {"hit", 0.1f, false},
                              {"death_front", 10.0f, true},  {"death_back", 10.0f, true}};
    ModelPose pose(model);
    ClipPlayer player(model);
    const HitBoxRig rig(model, enemy);
    EXPECT_EQ(rig.boundCount(), 11u);
    for (const Moment& moment : moments) {
        SCOPED_TRACE(std::string(moment.clip) + " at " + std::to_string(moment.time));
        player.Play(model.FindClip(moment.clip), false, 0.0f);
        player.Advance(moment.time);
        player.Pose(pose);
        rig.Place(pose);
        EXPECT_EQ(struck(place.TransformPoint(pose.node(head).translation())), "NeckHead");
        if (moment.fallen) {
            EXPECT_NE(struck(place.TransformPoint({0.0f, 1.5f, 0.3f})), "NeckHead");
        }
    }
}

}  // namespace
}  // namespace ashfront::testing
