/*
 * Checks the texts the statistics screen shows for given contents of the preferences store. Values
 * go into the store before the call that opens the screen, because that call is what fills the
 * texts in. Each text is then looked up by its path in the menu's canvas and compared as a whole
 * string, so rounding, padding and sign all count.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

class RecordScreenTest : public ::testing::Test, public MenuFixture {
protected:
    // A text sits in a row named after it: "scoreCashText" is read from
    // "Canvas/scoreScreen/scoreCashTextRow/scoreCashText".
    std::string Field(const std::string& name) { return Text("Canvas/scoreScreen/" + name + "Row/" + name); }
    void OpenRecord() {
        OpenMenu();
        menu().GoToScoreScreen();
        // A failed assertion here leaves only this helper, and the test that called it goes on.
        ASSERT_EQ(ShowingPanels(), "scoreScreen");
    }
};

TEST_F(RecordScreenTest, AFreshStoreShowsZeroEverywhere) {
    OpenRecord();
    for (const char* name : {"scoreMedalText", "scoreCashText", "scoreTotalKillsText", "scoreTotalHeadShotsText",
                             "scoreOverallAccuracyText", "scoreLongestShotDistanceText", "scoreTotalMedalsText"})
        EXPECT_EQ(Field(name), "0") << name;
    EXPECT_EQ(Field("scoreTotalTimePlayedText"), "00:00:00");
}

TEST_F(RecordScreenTest, EachStatisticShowsInItsOwnFormat) {
    prefs().SetInt("Medal", 12);
    prefs().SetInt("Cash", -40);
    prefs().SetInt("TotalEnemyKillShot", 2147483647);
    prefs().SetInt("TotalEnemyKillHeadShot", 9);
    // The fraction is cut and not rounded, so 99.99 shows as "99", while the distance below keeps
    // its half.
    prefs().SetFloat("ShotAccuracy", 99.99f);
    prefs().SetFloat("LongestShot", 37.5f);
    prefs().SetInt("TotalMedals", 30);
    OpenRecord();
    EXPECT_EQ(Field("scoreMedalText"), "12");
    EXPECT_EQ(Field("scoreCashText"), "-40");
    EXPECT_EQ(Field("scoreTotalKillsText"), "2147483647");
    EXPECT_EQ(Field("scoreTotalHeadShotsText"), "9");
    EXPECT_EQ(Field("scoreOverallAccuracyText"), "99");
    EXPECT_EQ(Field("scoreLongestShotDistanceText"), "37.5");
    EXPECT_EQ(Field("scoreTotalMedalsText"), "30");
}

TEST_F(RecordScreenTest, PlayTimeShowsHoursWithinTheDayMinutesAndSeconds) {
    OpenRecord();
    struct Case {
        int seconds;
        const char* shown;
    };
    // Whole days drop out: 90000 is 86400 + 3600 and shows one hour. The largest int is 24855 days
    // and 11647 seconds, which is 3 h 14 min 7 s.
    for (const Case& c : {Case{3660, "01:01:00"}, Case{86400, "00:00:00"}, Case{90000, "01:00:00"}, Case{59, "00:00:59"},
                          Case{2147483647, "03:14:07"}}) {
        prefs().SetInt("GamePlayTime", c.seconds);
        // The screen is already open, and going to it again is what repaints the time.
        menu().GoToScoreScreen();
        EXPECT_EQ(Field("scoreTotalTimePlayedText"), c.shown) << c.seconds;
    }
}

TEST_F(RecordScreenTest, StoredValuesOfTheWrongTypeShowAsTheirDefaults) {
    prefs().SetString("Medal", "lots");
    prefs().SetInt("ShotAccuracy", 87);
    OpenRecord();
    EXPECT_EQ(Field("scoreMedalText"), "0");
    EXPECT_EQ(Field("scoreOverallAccuracyText"), "0");
}

}  // namespace
}  // namespace ashfront
