/*
 * Loads scenes that carry a GameData and checks two things: that a story is looked up by its place
 * in the catalogue, and that the first GameData outlives later scene loads while the copies those
 * scenes bring disappear. Both tests use GameData::instance, which is set by loading a scene, so
 * Load comes before any look at it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/GameData.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

// Counts the object itself and then its whole subtree by recursion, so a GameData on a nested
// child is found as well.
int CountGameData(const GameObject& object) {
    int count = object.GetComponent<GameData>() ? 1 : 0;
    for (std::size_t i = 0; i < object.childCount(); ++i) count += CountGameData(object.child(i));
    return count;
}

// Two scenes that each carry a GameData: "Boot" with two stories, whose first is numbered "2",
// and "Elsewhere" with another catalogue altogether.
class GameDataTest : public ::testing::Test {
protected:
    static testing::TestHost::Options FixtureOptions() {
        testing::TestHost::Options options;
        options.assets = testing::TestHost::Fixture("game_data");
        return options;
    }

    int LiveGameData() {
        int count = 0;
        for (GameObject* root : host_.host().world().Roots()) count += CountGameData(*root);
        return count;
    }

    testing::TestHost host_{FixtureOptions()};
};

TEST_F(GameDataTest, SelectsAStoryByItsPositionNotItsNumber) {
    host_.Load("Boot");
    ASSERT_TRUE(GameData::instance);
    const GameData& data = *GameData::instance;

    // Position 0 holds the story numbered "2". A lookup by number would not return it for 0, which
    // is what tells the two kinds of lookup apart.
    EXPECT_EQ(data.getSelectedStoryInformation(0).storyNo, "2");
    EXPECT_EQ(data.getSelectedStoryInformation(0).storyName, "Second Front");
    EXPECT_EQ(data.getSelectedStoryInformation(1).allLevelInformation.size(), 2u);
    // A stored index outside the catalogue is reported, not read past the end.
    EXPECT_THROW(data.getSelectedStoryInformation(2), std::out_of_range);
    // Together with the line above this covers both ends: with two stories, 2 is the first index
    // past the end and -1 the nearest below the start.
    EXPECT_THROW(data.getSelectedStoryInformation(-1), std::out_of_range);
}

TEST_F(GameDataTest, ALaterCopyRemovesItselfAndTheFirstCatalogueStays) {
    host_.Load("Boot");
    const Ref<GameData> first = GameData::instance;
    ASSERT_TRUE(first);
    // Keeps the address of the story array, so that the comparison further down also notices a
    // catalogue replaced by an equal one in other storage.
    const auto* firstStories = first->allStoryInformation.data();
    host_.Step();

    host_.Load("Boot");
    host_.Step();
    host_.Load("Elsewhere");
    host_.Step();

    ASSERT_TRUE(first) << "the first GameData did not survive the scene loads";
    EXPECT_EQ(GameData::instance.get(), first.get());
    EXPECT_EQ(first->allStoryInformation.data(), firstStories);
    ASSERT_EQ(first->allStoryInformation.size(), 2u);
    EXPECT_EQ(first->getSelectedStoryInformation(1).storyName, "First Front");
    // The instance pointer alone would not reveal a leftover duplicate, so the live components in
    // the world are counted too.
    EXPECT_EQ(LiveGameData(), 1);
    EXPECT_TRUE(host_.TakeErrors().empty());
}

}  // namespace
}  // namespace ashfront
