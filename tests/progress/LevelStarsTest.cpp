#include <gtest/gtest.h>

#include "progress/LevelStars.h"

namespace ashfront {
namespace {

// Each bonus star asks for strictly more than its share: exactly half the health or exactly a
// third of the clock earns nothing extra.
TEST(LevelStarsTest, AWinEarnsOneStarAndOneMoreForEachShareBeaten) {
    struct Case {
        float health, clockLeft;
        int stars;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 3}, Case{0.51f, 0.34f, 3}, Case{0.5f, 0.9f, 2}, Case{0.9f, 1.0f / 3.0f, 2},
                          Case{0.01f, 0.0f, 1}, Case{0.5f, 0.2f, 1}, Case{0.8f, -0.5f, 2}}) {
        EXPECT_EQ(LevelStars::Earned(c.health, c.clockLeft), c.stars) << c.health << " health, " << c.clockLeft;
    }
}

TEST(LevelStarsTest, EachLevelOfEachStoryHasAKeyOfItsOwn) {
    EXPECT_EQ(LevelStars::Key(0, 3), "0StoryLevelStars3");
    EXPECT_EQ(LevelStars::Key(2, 0), "2StoryLevelStars0");
}

}  // namespace
}  // namespace ashfront
