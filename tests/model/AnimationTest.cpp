#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/AnimationGraph.h"
#include "model/ClipPlayer.h"
#include "model/ClipSampler.h"
#include "model/ModelFile.h"
#include "model/ModelPose.h"
#include "platform/kits/Animator.h"

namespace ashfront {
namespace {

const Model& SkinnedBox() {
    static const Model model =
        ModelFile::Read(std::filesystem::path(ASHFRONT_TEST_FIXTURES) / "models" / "models" / "skinned_box.glb");
    return model;
}

std::size_t Node(const char* name) { return static_cast<std::size_t>(SkinnedBox().FindNode(name)); }

// The bend of the Chest about z in degrees, as the game's axes turn it (the other way from
// the file's, since x is mirrored).
float BendDegrees(const Quaternion& rotation) { return 2.0f * std::atan2(rotation.z, rotation.w) * 180.0f / 3.14159265f; }

std::vector<NodePose> RestPose() {
    const ModelPose pose(SkinnedBox());
    return {pose.rest().begin(), pose.rest().end()};
}

TEST(ClipSamplerTest, LinearKeysBlendAndStepKeysJump) {
    const Model::Clip& wave = SkinnedBox().clips.at(0);
    struct Case {
        float time, bend, lift;
    };
    // Held at the first and last keys outside them; the step lifts at 0.5 and not before.
    for (const Case c : {Case{-1.0f, 0.0f, 0.0f}, Case{0.0f, 0.0f, 0.0f}, Case{0.25f, -22.5f, 0.0f}, Case{0.49f, -44.1f, 0.0f},
                         Case{0.5f, -45.0f, 0.25f}, Case{0.75f, -67.5f, 0.25f}, Case{3.0f, -90.0f, 0.25f}}) {
        std::vector<NodePose> pose = RestPose();
        ClipSampler::Sample(wave, c.time, pose);
        EXPECT_NEAR(BendDegrees(pose[Node("Chest")].rotation), c.bend, 0.2f) << "at " << c.time;
        EXPECT_FLOAT_EQ(pose[Node("Hips")].translation.y, c.lift) << "at " << c.time;
        // What the clip does not move keeps its rest.
        EXPECT_FLOAT_EQ(pose[Node("Chest")].translation.y, 1.0f);
    }
}

TEST(ModelPoseTest, JointMatricesCarryTheSkinFromItsBindPose) {
    ModelPose pose(SkinnedBox());
    // At rest every joint sits where it was bound: the skin does not move.
    for (const Affine& joint : pose.joints(0))
        for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(joint.m[i], Affine::Identity().m[i], 1e-6f);

    std::vector<NodePose> local = RestPose();
    ClipSampler::Sample(SkinnedBox().clips.at(0), 1.0f, local);
    pose.Solve(local);
    // Fully bent, the Chest has turned the top of the box a quarter round its pivot a metre
    // up, towards +x, and the Hips have lifted everything a quarter metre.
    const Vector3 top = pose.joints(0)[1].TransformPoint({0.25f, 2.0f, 0.25f});
    EXPECT_NEAR(top.x, 1.0f, 1e-5f);
    EXPECT_NEAR(top.y, 1.0f, 1e-5f);
    EXPECT_NEAR(top.z, 0.25f, 1e-5f);
    const Vector3 foot = pose.joints(0)[0].TransformPoint({0.25f, 0.0f, 0.25f});
    EXPECT_NEAR(foot.y, 0.25f, 1e-5f);
    // Sockets follow their joint: the muzzle, half a metre up the Chest, now lies along +x.
    const Vector3 muzzle = pose.node(Node("Muzzle")).translation();
    EXPECT_NEAR(muzzle.x, 0.5f, 1e-5f);
    EXPECT_NEAR(muzzle.y, 1.55f, 1e-5f);
}

TEST(ClipPlayerTest, LoopsWrapAndOthersStandOnTheirLastFrame) {
    ClipPlayer player(SkinnedBox());
    player.Play(0, true, 0.0f);
    player.Advance(1.25f);
    EXPECT_NEAR(player.time(), 0.25f, 1e-5f);
    EXPECT_FALSE(player.finished());
    player.Play(0, false, 0.0f);
    player.Advance(1.25f);
    EXPECT_FLOAT_EQ(player.time(), 1.0f);
    EXPECT_TRUE(player.finished());
}

TEST(ClipPlayerTest, CrossfadeBlendsFromTheLastPoseOverItsLength) {
    ClipPlayer player(SkinnedBox());
    ModelPose pose(SkinnedBox());
    const auto bend = [&] {
        player.Pose(pose);
        const Affine& chest = pose.node(Node("Chest"));
        return std::atan2(chest.at(1, 0), chest.at(0, 0)) * 180.0f / 3.14159265f;
    };
    player.Play(0, false, 0.0f);
    player.Advance(1.0f);
    EXPECT_NEAR(bend(), -90.0f, 0.1f);
    // Back to the rest pose over 0.2 s: half-way through, half-way bent.
    player.Play(-1, true, 0.2f);
    EXPECT_TRUE(player.fading());
    EXPECT_NEAR(bend(), -90.0f, 0.1f);
    player.Advance(0.1f);
    EXPECT_NEAR(bend(), -45.0f, 0.5f);
    player.Advance(0.1f);
    EXPECT_FALSE(player.fading());
    EXPECT_NEAR(bend(), 0.0f, 0.1f);
}

TEST(AnimationGraphTest, ParametersPickStatesAndTriggersPlayOnce) {
    Animator animator;
    ClipPlayer player(SkinnedBox());
    AnimationGraph graph(SkinnedBox(), "", {{"AnimState", 1, "wave", true}}, {{"Attack", "wave", false}});
    EXPECT_EQ(graph.Choose(&animator, player).clip, -1);  // nothing set: the resting clip, here none
    animator.SetInteger("AnimState", 1);
    AnimationGraph::Choice choice = graph.Choose(&animator, player);
    EXPECT_EQ(choice.clip, 0);
    EXPECT_TRUE(choice.loop);

    animator.SetInteger("AnimState", 0);
    animator.SetTrigger("Attack");
    choice = graph.Choose(&animator, player);
    EXPECT_EQ(choice.clip, 0);
    EXPECT_FALSE(choice.loop);
    EXPECT_TRUE(choice.restart);
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));  // taken
    player.Play(choice.clip, choice.loop, 0.0f);
    // It plays to its end, then the state takes over again.
    EXPECT_EQ(graph.Choose(&animator, player).clip, 0);
    EXPECT_FALSE(graph.Choose(&animator, player).restart);
    player.Advance(1.5f);
    EXPECT_EQ(graph.Choose(&animator, player).clip, -1);
}

TEST(AnimationGraphTest, HeldTriggerStaysOnItsLastFrame) {
    Animator animator;
    ClipPlayer player(SkinnedBox());
    AnimationGraph graph(SkinnedBox(), "wave", {}, {{"Die", "wave", true}});
    animator.SetTrigger("Die");
    const AnimationGraph::Choice death = graph.Choose(&animator, player);
    player.Play(death.clip, death.loop, 0.0f);
    player.Advance(5.0f);
    const AnimationGraph::Choice after = graph.Choose(&animator, player);
    EXPECT_EQ(after.clip, 0);
    EXPECT_FALSE(after.loop);
    EXPECT_FALSE(after.restart);
}

TEST(AnimationGraphTest, FinalStateSpendsTriggersAndStatesCarryStrideAndAim) {
    Animator animator;
    ClipPlayer player(SkinnedBox());
    AnimationState walking{"Gait", 1, "wave", true};
    walking.metresPerSecond = 1.6f;
    walking.aims = true;
    AnimationState dead{"Fall", 1, "wave", false};
    dead.final = true;
    AnimationGraph graph(SkinnedBox(), "", {dead, walking}, {{"Hit", "wave", false}});
    animator.SetInteger("Gait", 1);
    const AnimationGraph::Choice walk = graph.Choose(&animator, player);
    EXPECT_FLOAT_EQ(walk.metresPerSecond, 1.6f);
    EXPECT_TRUE(walk.aims);

    // A hit under way is cut short by the fall, and one that comes after it is spent unseen.
    animator.SetTrigger("Hit");
    EXPECT_TRUE(graph.Choose(&animator, player).restart);
    animator.SetInteger("Fall", 1);
    animator.SetTrigger("Hit");
    const AnimationGraph::Choice fall = graph.Choose(&animator, player);
    EXPECT_FALSE(fall.restart);
    EXPECT_FALSE(fall.loop);
    EXPECT_FALSE(fall.aims);
    EXPECT_FALSE(animator.IsTriggerSet("Hit"));
}

TEST(AnimationGraphTest, UnknownClipIsNamedWithTheOnesThereAre) {
    try {
        AnimationGraph(SkinnedBox(), "", {{"AnimState", 1, "run", true}}, {});
        ADD_FAILURE() << "an unknown clip was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("has no clip \"run\" (it has wave)"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace ashfront
