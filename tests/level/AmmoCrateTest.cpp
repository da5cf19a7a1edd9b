#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameData.h"
#include "host/ObjectPath.h"
#include "level/AmmoCrate.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/kits/WeaponsHolder.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

constexpr const char* kWarning = "LevelCanvas/gameControllerUi/AmmoWarning/OutOfAmmo";

// Grey Beach as played, with the enemies held still, the player carrying two guns.
class AmmoCrateTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_.Load("Splash");  // the catalogue holder
        game_.Step();
        game_.prefs().SetInt("LastStoryIndex", 0);
        game_.prefs().SetInt("0LastLevelIndex", 0);
        game_.prefs().SetInt("LevelToPlay", 1);
        game_.Load(GameData::instance->allStoryInformation.at(0).storySceneName);
        game_.Step(2);
        EnemyKit::SetAiEnabled(game_.host().world(), false);
        weapons_ = ShooterKit::Weapons(game_.Get("Player"));
        ASSERT_NE(weapons_, nullptr);
        // A second gun as a bought one would be, beside the carbine the player starts with.
        weapons_->weapon(1).SetHaveWeapon(true);
        GameObject& props = game_.Get("AllLevels/Level1/Props");
        for (std::size_t i = 0; i < props.childCount(); ++i)
            if (props.child(i).GetComponent<AmmoCrate>()) crates_.push_back(&props.child(i));
        ASSERT_EQ(crates_.size(), 2u);
    }

    Weapon& Carried(WeaponsHolder::Carried which) { return weapons_->weapon(weapons_->CarriedGunSlot(which)); }
    void EmptyBothGuns() {
        for (const auto which : {WeaponsHolder::Carried::Primary, WeaponsHolder::Carried::Secondary}) {
            Carried(which).SetAmmo(0);
            Carried(which).SetBulletsInMagazine(0);
        }
    }
    void StandAt(const GameObject& crate, float metresShort) {
        const Vector3 at = crate.transform().position();
        game_.Get("Player").transform().SetPosition({at.x, 0.0f, at.z - 0.6f - metresShort});
        game_.Step();
    }
    bool Shown(const std::string& path) { return game_.Get(path).activeInHierarchy(); }

    TestHost game_;
    WeaponsHolder* weapons_ = nullptr;
    std::vector<GameObject*> crates_;
};

TEST_F(AmmoCrateTest, OutOfAmmoShowsWithAPointerUntilACrateRefillsBothGunsOnce) {
    EXPECT_FALSE(Shown(kWarning));
    // One gun empty is not out of ammunition.
    Carried(WeaponsHolder::Carried::Primary).SetAmmo(0);
    Carried(WeaponsHolder::Carried::Primary).SetBulletsInMagazine(0);
    game_.Step();
    EXPECT_FALSE(Shown(kWarning));

    EmptyBothGuns();
    game_.Step();
    ASSERT_TRUE(Shown(kWarning));
    EXPECT_TRUE(Shown(std::string(kWarning) + "/Pointer"));

    // Short of the crate's reach nothing happens; within it both guns get three magazines.
    StandAt(*crates_[0], 2.0f);
    EXPECT_EQ(Carried(WeaponsHolder::Carried::Primary).ammo(), 0);
    StandAt(*crates_[0], 0.5f);
    for (const auto which : {WeaponsHolder::Carried::Primary, WeaponsHolder::Carried::Secondary})
        EXPECT_EQ(Carried(which).ammo(), 3 * Carried(which).magazineSize());
    EXPECT_FALSE(Shown(kWarning));

    // A spent crate gives nothing again, and the pointer turns to the one left.
    EmptyBothGuns();
    StandAt(*crates_[0], 0.5f);
    EXPECT_EQ(Carried(WeaponsHolder::Carried::Secondary).ammo(), 0);
    EXPECT_TRUE(Shown(std::string(kWarning) + "/Pointer"));
    StandAt(*crates_[1], 0.5f);
    EXPECT_GT(Carried(WeaponsHolder::Carried::Secondary).ammo(), 0);

    // With every crate spent the warning stands alone.
    EmptyBothGuns();
    game_.Step();
    EXPECT_TRUE(Shown(kWarning));
    EXPECT_FALSE(Shown(std::string(kWarning) + "/Pointer"));
}

}  // namespace
}  // namespace ashfront::testing
