#include <gtest/gtest.h>

#include <string>

#include "content/GameData.h"
#include "model/ModelRenderer.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/NPCDamage.h"
#include "platform/objects/GameObject.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

// Grey Beach's soldiers are the modelled soldier, and each plays the clip its brain's state
// calls for: at their posts, idle; once the player is in sight, aiming; dead, fallen.
TEST(ModelledSoldiersTest, GreyBeachSoldiersPlayTheirStatesClips) {
    TestHost game;
    game.Load("Splash");  // the catalogue holder
    game.Step();
    game.prefs().SetInt("LastStoryIndex", 0);
    game.prefs().SetInt("0LastLevelIndex", 0);
    game.prefs().SetInt("LevelToPlay", 1);
    game.Load(GameData::instance->allStoryInformation.at(0).storySceneName);
    game.Step(2);
    const std::string enemies = "AllLevels/Level1/LevelEnemy";
    ASSERT_EQ(GameData::instance->allStoryInformation.at(0).allLevelInformation.at(0).levelTitle, "Grey Beach");
    GameObject& squad = game.Get(enemies);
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

}  // namespace
}  // namespace ashfront::testing
