/*
 * Checks the end-of-level sums by building LevelResults from a level record, hit points, seconds
 * left and two counts, then reading the bonuses directly or through the labels that Show fills.
 */
#include <gtest/gtest.h>

#include "content/LevelInformation.h"
#include "level/LevelResults.h"
#include "platform/ui/Label.h"

namespace ashfront {
namespace {

TEST(LevelResultsTest, BonusesTruncateTowardZeroAndNeverGoBelowZero) {
    struct Case {
        float hitPoints, secondsLeft;
        int health, time, total;
    };
    const Level::LevelInformation record;
    // The expected bonuses give five points per full ten: 87.9 hit points hold eight tens, so 40
    // rather than 43, and 9.9 gives 0. A negative input must yield 0, so -12 seconds takes nothing
    // off the 25 for health.
    for (const Case& c : {Case{100.0f, 45.2f, 50, 20, 70}, Case{87.9f, 34.5f, 40, 15, 55}, Case{9.9f, 9.9f, 0, 0, 0},
                          Case{50.0f, -12.0f, 25, 0, 25}, Case{0.0f, -9.9f, 0, 0, 0},
                          Case{-35.0f, -3600.0f, 0, 0, 0}}) {
        const LevelResults results(record, c.hitPoints, c.secondsLeft, 0, 0);
        EXPECT_EQ(results.healthBonus(), c.health) << c.hitPoints << " hit points";
        EXPECT_EQ(results.timeBonus(), c.time) << c.secondsLeft << " s left";
        EXPECT_EQ(results.total(), c.total) << c.hitPoints << " hit points, " << c.secondsLeft << " s left";
    }
}

TEST(LevelResultsTest, TheBoardShowsEveryFigureAndTheLevelsCashIsNotInTheTotal) {
    Level::LevelInformation record;
    record.levelCashReward = 40;
    record.levelMedalReward = 3;
    // The total is 50 for health plus 0 for time; the 40 cash, 3 medals, 7 enemies and 2 head
    // shots stay out of it.
    const LevelResults results(record, 100.0f, -12.0f, 7, 2);
    Label levelCash, levelMedals, health, time, enemies, headShots, total;
    // Labels are matched by position, so their order here must follow the one Show expects.
    results.Show({levelCash, levelMedals, health, time, enemies, headShots, total});
    EXPECT_EQ(levelCash.text(), "40");
    EXPECT_EQ(levelMedals.text(), "3");
    EXPECT_EQ(health.text(), "50");
    EXPECT_EQ(time.text(), "0");
    EXPECT_EQ(enemies.text(), "7");
    EXPECT_EQ(headShots.text(), "2");
    EXPECT_EQ(total.text(), "50");
}

}  // namespace
}  // namespace ashfront
