#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameData.h"
#include "kits/shooter/TargetSet.h"
#include "model/AimOffset.h"
#include "model/ClipPlayer.h"
#include "model/HitBoxRig.h"
#include "model/ModelRenderer.h"
#include "platform/kits/HitBox.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/NPCDamage.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/Animator.h"
#include "platform/objects/GameObject.h"
#include "level/ShippedLevels.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

void PlayLevel(TestHost& game, int story, int level) {
    game.Load("Splash");  // the catalogue holder
    game.Step();
    ShippedLevels::Load(game, static_cast<std::size_t>(story), static_cast<std::size_t>(level - 1));
    game.Step(2);
}

void PlayGreyBeach(TestHost& game) {
    PlayLevel(game, 0, 1);
    ASSERT_EQ(GameData::instance->allStoryInformation.at(0).allLevelInformation.at(0).levelTitle, "Grey Beach");
}

const char* const kSquad = "AllLevels/Level1/LevelEnemy";

std::string SquadPath(int level) { return "AllLevels/Level" + std::to_string(level) + "/LevelEnemy"; }

const Model::Clip& ClipNamed(const Model& model, const std::string& name) {
    return model.clips.at(static_cast<std::size_t>(model.FindClip(name)));
}

std::size_t SocketNode(const Model& model, const std::string& kind) {
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].socket == kind) return i;
    throw std::runtime_error(model.file + " has no " + kind + " socket");
}

// Grey Beach's soldiers are the modelled soldier, and each plays the clip its brain's state
// calls for: at their posts, idle; once the player is in sight, aiming; dead, fallen.
TEST(ModelledSoldiersTest, GreyBeachSoldiersPlayTheirStatesClips) {
    TestHost game;
    PlayGreyBeach(game);
    GameObject& squad = game.Get(kSquad);
    ASSERT_GT(squad.childCount(), 0u);
    for (std::size_t i = 0; i < squad.childCount(); ++i) {
        const auto* model = squad.child(i).GetComponent<ModelRenderer>();
        ASSERT_NE(model, nullptr) << squad.child(i).name();
        EXPECT_EQ(model->file(), "soldier.glb");
        EXPECT_EQ(model->clipName(), "idle") << squad.child(i).name();
    }

    GameObject& first = squad.child(0);
    EnemyKit::Damage(first)->Kill("Chest", 10.0f, "Player");
    game.Step(120);
    const auto& fallen = *first.GetComponent<ModelRenderer>();
    // The player is in front of the squad: the shot throws it onto its back.
    EXPECT_EQ(fallen.clipName(), "death_back");
    EXPECT_FLOAT_EQ(fallen.clipTime(), ClipNamed(*fallen.model(), "death_back").duration);

    // The rest have heard the fight or seen the player by now.
    game.Step(600);
    bool fighting = false;
    for (std::size_t i = 1; i < squad.childCount(); ++i) {
        const std::string clip = squad.child(i).GetComponent<ModelRenderer>()->clipName();
        fighting = fighting || (clip != "idle" && !clip.starts_with("death"));
    }
    EXPECT_TRUE(fighting);
}

// The soldier's hit boxes stand on its joints in every clip: a shot at the drawn head strikes the
// head, and one at the place a standing soldier's head box used to have misses it once the head
// has gone from there.
TEST(ModelledSoldiersTest, HitBoxesFollowTheJointsInEveryClip) {
    TestHost game;
    PlayGreyBeach(game);
    GameObject& soldier = game.Get(kSquad).child(0);
    const ModelRenderer& shown = *soldier.GetComponent<ModelRenderer>();
    const Model& model = *shown.model();
    const std::size_t head = static_cast<std::size_t>(model.FindNode("head"));
    const Transform& place = soldier.transform();
    TargetSet targets;
    targets.Collect(game.host().objects());
    const auto struck = [&](Vector3 at) {
        // From a little in front of the soldier and above, down at the point.
        const Vector3 origin = at + place.forward() * 1.5f + Vector3{0.0f, 2.0f, 0.0f};
        TargetSet::Strike strike;
        if (!targets.Raycast(origin, (at - origin).Normalized(), 10.0f, strike)) return std::string("nothing");
        return strike.box->part();
    };

    // In play, the renderer's own pose places them.
    EXPECT_EQ(struck(place.TransformPoint(shown.pose().node(head).translation())), "NeckHead");
    ModelPose pose(model);
    ClipPlayer player(model);
    const HitBoxRig rig(model, soldier);
    EXPECT_EQ(rig.boundCount(), 11u);
    // The drawn head's middle: the socket on the head joint, where the helmet and face are.
    const std::size_t drawnHead = SocketNode(model, "head");
    const auto struckFromAbove = [&](Vector3 at) {
        const Vector3 origin = at + Vector3{0.0f, 2.5f, 0.0f};
        TargetSet::Strike strike;
        if (!targets.Raycast(origin, Vector3{0.0f, -1.0f, 0.0f}, 5.0f, strike)) return std::string("nothing");
        return strike.box->part();
    };
    // Every clip, at its start, its middle and its end.
    for (const Model::Clip& clip : model.clips) {
        for (const float share : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(clip.name + " at " + std::to_string(share * clip.duration));
            player.Play(model.FindClip(clip.name), false, 0.0f);
            player.Advance(share * clip.duration);
            player.Pose(pose);
            rig.Place(pose);
            EXPECT_EQ(struckFromAbove(place.TransformPoint(pose.node(drawnHead).translation())), "NeckHead");
            if (clip.name.starts_with("death") && share == 1.0f) {
                // Lying, the head has left the place a standing soldier's used to be.
                EXPECT_NE(struck(place.TransformPoint({0.0f, 1.62f, 0.0f})), "NeckHead");
                EXPECT_LT(place.TransformPoint(pose.node(drawnHead).translation()).y - place.position().y, 0.6f);
            } else if (!clip.name.starts_with("death") && clip.name != "crouch") {
                EXPECT_EQ(struck(place.TransformPoint(pose.node(drawnHead).translation())), "NeckHead");
            }
        }
    }
}

TEST(ModelledSoldiersTest, HitBoxesThatDoNotPairWithTheModelsAreNamed) {
    TestHost game;
    PlayGreyBeach(game);
    const Model& model = *game.Get(kSquad).child(0).GetComponent<ModelRenderer>()->model();
    const auto character = [&](std::initializer_list<const char*> parts) {
        auto object = std::make_unique<GameObject>(game.host(), "Odd");
        for (const char* part : parts) {
            auto box = std::make_unique<GameObject>(game.host(), part);
            box->AddComponent<HitBox>();
            object->AdoptChild(std::move(box));
        }
        return object;
    };
    const auto fault = [&](GameObject& object) {
        try {
            HitBoxRig rig(model, object);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("none");
    };
    EXPECT_EQ(fault(*character({"NeckHead", "Chest"})), "soldier.glb has 4 \"Arm\" hit boxes and Odd 0");
    auto extra = character({"NeckHead", "Chest", "Stomach", "Arm", "Arm", "Arm", "Arm", "Leg", "Leg", "Leg", "Leg", "Tail"});
    EXPECT_EQ(fault(*extra), "soldier.glb has 0 \"Tail\" hit boxes and Odd 1");
}

// Every story's soldiers are the modelled soldier in that story's look, near and far, and each
// squad is led by an officer.
TEST(ModelledSoldiersTest, EveryStorysSoldiersWearItsLook) {
    const char* const looks[] = {"ashfall_", "cinder_", "irontide_"};
    for (int story = 0; story < 3; ++story) {
        SCOPED_TRACE(looks[story]);
        TestHost game;
        PlayLevel(game, story, 1);
        GameObject& squad = game.Get(SquadPath(1));
        std::vector<std::string> meshes;
        for (std::size_t i = 0; i < squad.childCount(); ++i) {
            const auto* model = squad.child(i).GetComponent<ModelRenderer>();
            if (!model) continue;  // a melee enemy
            ASSERT_NE(model->model(), nullptr) << squad.child(i).name();
            const std::string near = model->model()->nodes.at(static_cast<std::size_t>(model->shownMesh(5.0f))).name;
            const std::string far = model->model()->nodes.at(static_cast<std::size_t>(model->shownMesh(30.0f))).name;
            EXPECT_TRUE(near.starts_with(looks[story])) << near;
            EXPECT_EQ(far, near + "_far");
            meshes.push_back(near);
        }
        ASSERT_FALSE(meshes.empty());
        EXPECT_EQ(meshes.back(), std::string(looks[story]) + "officer");
    }
}

// A hit plays the flinch from the side the player fired from; a kill, the fall its direction and
// a head shot call for, and the dead lie where they fell: no trigger, hit or shot gets them up.
TEST(ModelledSoldiersTest, HitsAndDeathsPlayTheClipOfTheirDirection) {
    struct Case {
        const char* what;
        Vector3 player;  // where the player stands, in the soldier's axes: +x its right, +z ahead
        const char* part;
        bool kill;
        const char* clip;
    };
    const Case cases[] = {
        {"hit from in front", {0, 0, 6}, "Chest", false, "hit_front"},
        {"hit from behind", {0.5f, 0, -6}, "Chest", false, "hit_back"},
        {"hit from the left", {-6, 0, 1}, "Stomach", false, "hit_left"},
        {"hit from the right", {6, 0, -1}, "Arm", false, "hit_right"},
        {"killed from in front", {1, 0, 6}, "Chest", true, "death_back"},
        {"killed from behind", {0, 0, -6}, "Leg", true, "death_front"},
        {"killed by a head shot", {0, 0, 6}, "NeckHead", true, "death_head"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TestHost game;
        game.prefs().SetInt("AutoFireOnOff", 0);  // the player's gun would fire at the soldier in its sights
        PlayGreyBeach(game);
        GameObject& soldier = game.Get(kSquad).child(0);
        GameObject& player = *ShooterKit::FindPlayer(game.host().world());
        player.transform().SetPosition(soldier.transform().TransformPoint(each.player));
        NPCDamage& damage = *EnemyKit::Damage(soldier);
        if (each.kill)
            damage.Kill(each.part, 6.0f, "Player");
        else
            damage.ApplyDamage(10.0f, each.part, 6.0f, "Player");
        game.Step(3);
        const auto& shown = *soldier.GetComponent<ModelRenderer>();
        EXPECT_EQ(shown.clipName(), each.clip);
        if (!each.kill) continue;

        auto& animator = *soldier.GetComponent<Animator>();
        game.Step(120);
        for (const char* trigger : {"HitFront", "Fire"}) animator.SetTrigger(trigger);
        damage.ApplyDamage(50.0f, "Chest", 6.0f, "Player");
        game.Step(60);
        EXPECT_EQ(shown.clipName(), each.clip);
        EXPECT_FLOAT_EQ(shown.clipTime(), ClipNamed(*shown.model(), each.clip).duration);
        const Vector3 head = soldier.transform().TransformPoint(shown.pose().node(SocketNode(*shown.model(), "head")).translation());
        EXPECT_LT(head.y - soldier.transform().position().y, 0.6f) << "the head stands " << head.y << " m up";
    }
}

// The feet keep pace with the ground: a walk or a run plays at the rate that makes its stride
// cover the ground the soldier does (1.6 m/s walking, 3.5 m/s running at the clip's own pace),
// the legs turned the way it goes, the stride played backwards when it backs away.
TEST(ModelledSoldiersTest, WalkAndRunPlayAtTheRateOfTheirSpeedOverTheGround) {
    TestHost game;
    PlayGreyBeach(game);
    GameObject& squad = game.Get(kSquad);
    constexpr int kWindow = 12;  // frames over which the test measures a soldier's speed
    struct Track {
        std::vector<Vector3> places;
        std::vector<std::string> clips;
    };
    std::vector<Track> tracks(squad.childCount());
    double error = 0.0;
    int samples = 0, sideways = 0, turnedRight = 0, backwards = 0, playedBack = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        game.Step();
        const float seconds = game.host().frames().deltaTime();
        for (std::size_t i = 0; i < squad.childCount(); ++i) {
            const auto& shown = *squad.child(i).GetComponent<ModelRenderer>();
            Track& track = tracks[i];
            track.places.push_back(squad.child(i).transform().position());
            track.clips.push_back(shown.clipName());
            const std::size_t n = track.places.size();
            if (n <= kWindow) continue;
            const std::string& clip = track.clips.back();
            const float stride = clip == "walk" ? 1.6f : clip == "run" ? 3.5f : 0.0f;
            if (stride == 0.0f || std::any_of(track.clips.end() - kWindow - 1, track.clips.end(), [&](const std::string& c) { return c != clip; }))
                continue;
            Vector3 way = track.places[n - 1] - track.places[n - 1 - kWindow];
            way.y = 0.0f;
            const float speed = way.Length() / (seconds * kWindow);
            if (speed < 0.5f) continue;
            error += std::fabs(std::fabs(shown.clipRate()) * stride - speed) / speed;
            ++samples;
            // Moving off to a side, the legs turn that way; walking backwards, the stride runs back.
            const Vector3 along = squad.child(i).transform().rotation().Inverse() * way;
            const float off = std::atan2(along.x, along.z) * 57.2958f;
            if (std::fabs(off) > 20.0f && std::fabs(off) < 80.0f) {
                ++sideways;
                turnedRight += (shown.legTurn() > 0.0f) == (off > 0.0f) ? 1 : 0;
            } else if (std::fabs(off) > 110.0f) {
                ++backwards;
                playedBack += shown.clipRate() < 0.0f ? 1 : 0;
            }
        }
    }
    ASSERT_GT(samples, 30) << "the squad hardly walked or ran";
    EXPECT_LT(error / samples, 0.15) << "over " << samples << " frames";
    EXPECT_GE(turnedRight, sideways * 9 / 10) << "of " << sideways << " frames moving off to a side";
    EXPECT_GE(playedBack, backwards * 9 / 10) << "of " << backwards << " frames moving backwards";
}

// While it aims, a soldier's upper body turns to what it aims at: its gun points at the player
// above, below or to one side, as far as a waist turns.
TEST(ModelledSoldiersTest, TheGunPointsAtWhatItAimsAt) {
    TestHost game;
    PlayGreyBeach(game);
    const Model& model = *game.Get(kSquad).child(0).GetComponent<ModelRenderer>()->model();
    const AimOffset aim(model, {"spine", "chest"});
    const std::size_t muzzle = SocketNode(model, "muzzle");
    const std::size_t grip = static_cast<std::size_t>(model.FindNode("rifle"));
    ClipPlayer player(model);
    ModelPose pose(model);
    player.Play(model.FindClip("aim"), true, 0.0f);
    const auto degrees = [](Vector3 a, Vector3 b) {
        return std::acos(std::clamp(a.Normalized().Dot(b.Normalized()), -1.0f, 1.0f)) * 57.2958f;
    };
    struct Case {
        const char* what;
        Vector3 target;  // in the model's axes, 20 m off
        float off;       // degrees the barrel may stray from it
    };
    const Case cases[] = {{"ahead", {0, 1.4f, 20}, 8}, {"on a roof", {0, 12.5f, 16.7f}, 8}, {"below", {0, -5.5f, 19}, 8},
                          {"to the right", {12, 1.4f, 16}, 8}, {"up to the left", {-10, 8, 15}, 8},
                          // Behind it, the waist turns as far as it goes and no farther.
                          {"behind", {0, 1.4f, -20}, 125}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::span<NodePose> local = player.Sample();
        aim.Apply(local, each.target, 1.0f);
        pose.Solve(local);
        // The barrel lies along the rifle joint's y axis (the bone's own), from the grip to the muzzle.
        const Affine& rifle = pose.node(grip);
        const Vector3 from = pose.node(muzzle).translation();
        const Vector3 barrel{rifle.at(0, 1), rifle.at(1, 1), rifle.at(2, 1)};
        EXPECT_LT(degrees(barrel, each.target - from), each.off);
        if (each.off > 90.0f) {
            EXPECT_GT(degrees(barrel, Vector3{0, 0, 1}), 45.0f);
        }
    }
}

}  // namespace
}  // namespace ashfront::testing
