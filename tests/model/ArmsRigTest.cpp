#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "model/ArmsRig.h"
#include "model/ModelFile.h"
#include "model/TwoBoneReach.h"

namespace ashfront {
namespace {

TEST(TwoBoneReachTest, KeepsBothBonesTheirLengthsAndBendsTheWayAsked) {
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 bend;
    };
    const Vector3 root{0.0f, 0.0f, 0.0f};
    constexpr float upper = 0.3f, lower = 0.4f;
    for (const Case c : {Case{"within reach", {0.0f, 0.0f, 0.5f}, {0.0f, -1.0f, 0.0f}},
                         Case{"bent sideways", {0.2f, 0.1f, 0.4f}, {1.0f, 0.0f, 0.0f}},
                         Case{"bend given along the limb", {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}}}) {
        const Vector3 elbow = TwoBoneReach::Elbow(root, c.target, upper, lower, c.bend);
        EXPECT_NEAR((elbow - root).Length(), upper, 1e-4f) << c.name;
        EXPECT_NEAR((c.target - elbow).Length(), lower, 1e-4f) << c.name;
        const Vector3 along = c.target.Normalized();
        const Vector3 across = c.bend - along * c.bend.Dot(along);
        if (across.Length() > 1e-3f) {
            EXPECT_GT((elbow - along * elbow.Dot(along)).Dot(across), 0.0f) << c.name;
        }
    }
    // Out of reach the limb lies straight along the line to the target.
    const Vector3 straight = TwoBoneReach::Elbow(root, {0.0f, 0.0f, 2.0f}, upper, lower, {0.0f, -1.0f, 0.0f});
    EXPECT_NEAR(straight.z, upper, 1e-4f);
    EXPECT_NEAR(straight.y, 0.0f, 1e-4f);
}

const Model& Arms() {
    static const Model model = ModelFile::Read(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "models" / "arms.glb");
    return model;
}

Vector3 Socket(const ArmsRig& rig, const char* kind) {
    for (std::size_t i = 0; i < Arms().nodes.size(); ++i)
        if (Arms().nodes[i].socket == kind) return rig.pose().node(i).translation();
    ADD_FAILURE() << "no socket " << kind;
    return {};
}

Vector3 Joint(const ArmsRig& rig, const char* name) {
    return rig.pose().node(static_cast<std::size_t>(Arms().FindNode(name))).translation();
}

// Grips of a rifle held low on the right, in the model's axes (x mirrored from the camera's).
constexpr Vector3 kRightGrip{-0.16f, -0.2f, -0.6f};
constexpr Vector3 kLeftGrip{-0.15f, -0.18f, -0.92f};

// Whatever the clip does with the gun, each hand closes on its grip, held sideways or upright.
TEST(ArmsRigTest, EachHandClosesOnItsGripInEveryClipAndOrientation) {
    ArmsRig rig(Arms());
    for (const char* clip : {"idle", "walk", "run", "fire", "draw", "switch"})
        for (const float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
            rig.Follow(clip, 0.2f, 0.0f);
            const ArmsRig::Motion& moved = rig.gunMotion();
            rig.Reach(moved.turn, moved.Apply(kRightGrip), moved.Apply(kLeftGrip), aspect);
            EXPECT_LT((Socket(rig, "palm_right") - moved.Apply(kRightGrip)).Length(), 0.002f) << clip << " at " << aspect;
            EXPECT_LT((Socket(rig, "palm_left") - moved.Apply(kLeftGrip)).Length(), 0.002f) << clip << " at " << aspect;
        }
}

// Held upright, the left forearm comes in from the side of the screen rather than straight up
// its middle: its elbow stands well out to the left of the hand, not below it.
TEST(ArmsRigTest, UprightTheLeftElbowStandsOutToTheSide) {
    ArmsRig rig(Arms());
    rig.Follow("idle", 0.0f, 0.0f);
    const auto elbowOut = [&](float aspect) {
        rig.Reach(Quaternion::Identity(), kRightGrip, kLeftGrip, aspect);
        const Vector3 fromHand = Joint(rig, "forearm.L") - Socket(rig, "palm_left");
        // The camera's left is the model's +x.
        return fromHand.x / std::max(-fromHand.y, 1e-3f);
    };
    const float wide = elbowOut(16.0f / 9.0f);
    const float tall = elbowOut(9.0f / 16.0f);
    EXPECT_GT(tall, 1.0f) << "upright, the forearm runs out more than down";
    EXPECT_GT(tall, wide * 1.5f);
}

// A reload's clip is stretched over the gun's reload time, so the magazine goes home as the
// rounds arrive; a second shot starts the kick over.
TEST(ArmsRigTest, AnActionsClipIsScaledToItsLengthAndStartsOverWhenCalledAgain) {
    ArmsRig rig(Arms());
    const float duration = Arms().clips.at(static_cast<std::size_t>(Arms().FindClip("reload"))).duration;
    constexpr float reloadTime = 4.0f;
    for (int frame = 0; frame <= 120; ++frame) rig.Follow("reload", static_cast<float>(frame) / 60.0f, reloadTime);
    EXPECT_EQ(rig.clipName(), "reload");
    EXPECT_NEAR(rig.clipTime(), 2.0f * duration / reloadTime, 1e-3f);

    rig.Follow("fire", 0.0f, 0.1f);
    rig.Follow("fire", 0.05f, 0.1f);
    const float halfway = rig.clipTime();
    rig.Follow("fire", 0.0f, 0.1f);
    EXPECT_EQ(rig.clipName(), "fire");
    EXPECT_LT(rig.clipTime(), halfway);
}

std::size_t Triangles(const Model& model, int node) {
    const Model::Node& at = model.nodes[static_cast<std::size_t>(node)];
    std::size_t count = 0;
    if (at.mesh >= 0)
        for (const Model::Primitive& part : model.meshes[static_cast<std::size_t>(at.mesh)].primitives)
            count += part.indices.size() / 3;
    for (const int child : at.children) count += Triangles(model, child);
    return count;
}

// A phone draws every gun in hand with both arms within 4,000 triangles.
TEST(ArmsRigTest, EveryGunWithTheArmsKeepsToTheTriangleBudget) {
    const Model guns = ModelFile::Read(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "models" / "guns.glb");
    std::size_t arms = 0;
    for (const int root : Arms().roots) arms += Triangles(Arms(), root);
    ASSERT_GT(arms, 0u);
    ASSERT_EQ(guns.roots.size(), 10u);
    for (const int gun : guns.roots)
        EXPECT_LE(Triangles(guns, gun) + arms, 4000u) << guns.nodes[static_cast<std::size_t>(gun)].name;
}

TEST(ArmsRigTest, AModelWithoutTheArmsJointsIsRefusedByName) {
    const Model box = ModelFile::Read(std::filesystem::path(ASHFRONT_TEST_FIXTURES) / "models" / "models" / "skinned_box.glb");
    try {
        ArmsRig rig(box);
        FAIL() << "a box is no pair of arms";
    } catch (const std::runtime_error& fault) {
        EXPECT_NE(std::string(fault.what()).find("has no joint weapon"), std::string::npos) << fault.what();
    }
}

}  // namespace
}  // namespace ashfront
