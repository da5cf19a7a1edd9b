/*
 * Reads the shipped stories, weapons and quests from the source assets and checks the values that
 * loading alone does not settle. Each test reads its catalogue afresh through ReadCatalogue, so
 * the tests share no state and run in any order. Some checks look at one record at a time, such as
 * a price or a clock; others look across the whole catalogue, such as unique scenes, unique kit
 * slots and the kinds of goal in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/InventoryInformation.h"
#include "content/QuestsInformation.h"
#include "content/StoryInformation.h"
#include "content/CatalogueReader.h"

// The authored catalogues under assets/content, held to the rules the rest of the game takes
// for granted. Reading them at all proves every field is there with the right type and every
// picture they name exists under assets/art.
namespace ashfront {
namespace {

using testing::ReadCatalogue;

const std::filesystem::path kAssets = ASHFRONT_SOURCE_ASSETS;

// owner only labels the failure. These are expectations and not assertions, so a loop calling this
// goes on and reports the other bad pictures too.
void ExpectPicture(const Picture& picture, const std::string& owner) {
    EXPECT_FALSE(picture.empty()) << owner << " has no picture";
    EXPECT_GT(picture.width() * picture.height(), 0) << owner << ": " << picture.name();
}

TEST(StoryCatalogue, HoldsThreeCampaignsOfFiveLevelsWithTheFirstOpen) {
    const auto stories = ReadCatalogue<Story::StoryInformation>(kAssets, "stories.json");
    // Fatal on failure, because the lines below index stories 0 to 2 without looking at the size
    // again.
    ASSERT_GE(stories.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(stories[s].allLevelInformation.size(), 5u) << "story " << s;
    // A new player starts on story 0, so it must be playable; the third is announced, not open.
    EXPECT_TRUE(stories[0].stroySatuts);
    EXPECT_FALSE(stories[2].stroySatuts);

    std::set<std::string> scenes;
    for (const auto& story : stories) {
        EXPECT_FALSE(story.storyName.empty());
        // insert gives second as false when the name is already in the set, so the later of two
        // stories sharing a scene is the one reported.
        EXPECT_TRUE(scenes.insert(story.storySceneName).second) << "two stories play " << story.storySceneName;
        ExpectPicture(story.stroryImage, story.storyName);
    }
}

TEST(StoryCatalogue, EveryLevelCanBeStartedAndShown) {
    for (const auto& story : ReadCatalogue<Story::StoryInformation>(kAssets, "stories.json")) {
        for (const auto& level : story.allLevelInformation) {
            const std::string where = story.storyName + " / " + level.levelTitle;
            EXPECT_FALSE(level.levelNo.empty()) << where;
            EXPECT_FALSE(level.levelTitle.empty()) << where;
            ExpectPicture(level.levelSprite, where);
            EXPECT_GT(level.PrimaryWeaponAmo, 0) << where;
            EXPECT_GE(level.SecondaryWeaponAmo, 0) << where;
            EXPECT_GE(level.GrenadeAmo, 0) << where;
            // The time bonus is paid from what is left on the clock; a clock at 0 only ever costs.
            EXPECT_GT(level.timeToCompleteLevel, 0.0f) << where;
            EXPECT_GE(level.levelMedalReward, 0) << where;
        }
    }
}

// The order of entries in weapons.json matters here: putting another weapon first fails this test,
// however sound its own figures are.
TEST(WeaponCatalogue, FirstWeaponIsTheOwnedPrimaryOnKitSlot15) {
    const auto weapons = ReadCatalogue<InventoryGame::InventoryInformation>(kAssets, "weapons.json");
    ASSERT_FALSE(weapons.empty());
    // First-run seeding owns weapon 0 and arms kit slot 15 as the primary gun.
    EXPECT_EQ(weapons[0].getGunType(), gunType::Primary);
    EXPECT_EQ(weapons[0].RFPSWeaponOrderIndex, 15);
    EXPECT_EQ(weapons[0].getInventoryPrice(), 0);
}

TEST(WeaponCatalogue, EveryWeaponHasAKitSlotOfItsOwnBesideTheGrenade) {
    std::set<std::int32_t> slots;
    for (const auto& weapon : ReadCatalogue<InventoryGame::InventoryInformation>(kAssets, "weapons.json")) {
        const std::int32_t slot = weapon.RFPSWeaponOrderIndex;
        // Slots 0 to 15 are sixteen places, and leaving out the grenade's 10 makes fifteen. With
        // the uniqueness check below, a catalogue of sixteen weapons cannot pass.
        EXPECT_TRUE(slot >= 0 && slot <= 15) << weapon.inventoryTitle << " on slot " << slot;
        EXPECT_NE(slot, 10) << weapon.inventoryTitle << " takes the grenade's slot";
        EXPECT_TRUE(slots.insert(slot).second) << weapon.inventoryTitle << " shares slot " << slot;
    }
}

TEST(WeaponCatalogue, EveryWeaponIsForSaleWithAPictureAndFiguresThatFire) {
    const auto weapons = ReadCatalogue<InventoryGame::InventoryInformation>(kAssets, "weapons.json");
    EXPECT_GE(weapons.size(), 8u);
    for (const auto& weapon : weapons) {
        const std::string& name = weapon.inventoryTitle;
        EXPECT_FALSE(name.empty());
        ExpectPicture(weapon.getInventorySprite(), name);
        EXPECT_GE(weapon.inventoryPrice, 0) << name;
        EXPECT_GT(weapon.damage, 0.0f) << name;
        EXPECT_GT(weapon.range, 0.0f) << name;
        EXPECT_GT(weapon.reloadTime, 0.0f) << name;
    }
    // The last argument is a projection: count compares that member of each weapon with the value,
    // so no lambda is needed.
    const auto secondary = std::ranges::count(weapons, gunType::Secondary, &InventoryGame::InventoryInformation::gunType);
    const auto medal = std::ranges::count(weapons, buyingType::Medal, &InventoryGame::InventoryInformation::buyingType);
    EXPECT_GT(secondary, 0) << "the shop should offer a secondary gun";
    EXPECT_GT(medal, 0) << "the shop should take medals for something";
}

TEST(QuestCatalogue, CoversEveryKindOfGoalAndReward) {
    const auto quests = ReadCatalogue<Quests::QuestsInformation>(kAssets, "quests.json");
    EXPECT_GE(quests.size(), 10u);
    std::set<questType> goals;
    std::set<rewardType> rewards;
    for (const auto& quest : quests) {
        EXPECT_FALSE(quest.questsDescription.empty());
        EXPECT_GT(quest.reward, 0) << quest.questsDescription;
        goals.insert(quest.questType);
        rewards.insert(quest.rewType);
    }
    // Set equality works both ways. A listed kind that no quest uses fails, and so does a kind
    // used in the catalogue but not listed here, so a new kind has to be added to these sets as
    // well.
    EXPECT_EQ(goals, (std::set{questType::Kill, questType::HeadShot, questType::Level, questType::Time}));
    EXPECT_EQ(rewards, (std::set{rewardType::Medal, rewardType::Grenade, rewardType::Health}));
}

}  // namespace
}  // namespace ashfront
