#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameData.h"
#include "kits/shooter/TargetSet.h"
#include "model/ClipPlayer.h"
#include "model/HitBoxRig.h"
#include "model/ModelRenderer.h"
#include "platform/kits/HitBox.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/NPCDamage.h"
#include "platform/objects/GameObject.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

void PlayGreyBeach(TestHost& game) {
    game.Load("Splash");  // the catalogue holder
    game.Step();
    game.prefs().SetInt("LastStoryIndex", 0);
    game.prefs().SetInt("0LastLevelIndex", 0);
    game.prefs().SetInt("LevelToPlay", 1);
    game.Load(GameData::instance->allStoryInformation.at(0).storySceneName);
    game.Step(2);
    ASSERT_EQ(GameData::instance->allStoryInformation.at(0).allLevelInformation.at(0).levelTitle, "Grey Beach");
}

const char* const kSquad = "AllLevels/Level1/LevelEnemy";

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
    EXPECT_EQ(fallen.clipName(), "death_front");
    EXPECT_FLOAT_EQ(fallen.clipTime(), fallen.model()->clips.at(static_cast<std::size_t>(fallen.model()->FindClip("death_front"))).duration);

    // The rest have heard the fight or seen the player by now.
    game.Step(600);
    bool fighting = false;
    for (std::size_t i = 1; i < squad.childCount(); ++i) {
        const std::string clip = squad.child(i).GetComponent<ModelRenderer>()->clipName();
        fighting = fighting || clip == "aim" || clip == "run" || clip == "fire" || clip == "hit";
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

    struct Moment {
        const char* clip;
        float time;
        bool headLeftItsOldPlace;
    };
    const Moment moments[] = {{"idle", 0.0f, false},         {"idle", 1.3f, false},        {"run", 0.2f, false},
                              {"run", 0.55f, false},         {"aim", 0.5f, false},         {"fire", 0.1f, false},
                              {"death_front", 0.4f, false},  {"death_front", 10.0f, true}};
    ModelPose pose(model);
    ClipPlayer player(model);
    const HitBoxRig rig(model, soldier);
    EXPECT_EQ(rig.boundCount(), 11u);
    for (const Moment& moment : moments) {
        SCOPED_TRACE(std::string(moment.clip) + " at " + std::to_string(moment.time));
        player.Play(model.FindClip(moment.clip), false, 0.0f);
        player.Advance(moment.time);
        player.Pose(pose);
        rig.Place(pose);
        EXPECT_EQ(struck(place.TransformPoint(pose.node(head).translation())), "NeckHead");
        if (moment.headLeftItsOldPlace) {
            EXPECT_NE(struck(place.TransformPoint({0.0f, 1.62f, 0.0f})), "NeckHead");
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

}  // namespace
}  // namespace ashfront::testing
