/*
 * Checks the quest screen and the quest badge of the main menu by writing stored values, opening
 * the screens and reading their texts. Career totals go in first; opening the quest screen turns
 * them into captions and QuestCompleted flags, and a claim adds the reward and sets RewardClaimed.
 * The menu's count comes from those two sets of flags, so the badge tests write the flags
 * directly. Values must be stored before the screen is opened, since that is when they are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

constexpr const char* kBadge = "Canvas/menuScreen/QuestsButton/menuClaimReward";
// Lies inside the badge, yet its text can be read while the badge is hidden.
constexpr const char* kCount = "Canvas/menuScreen/QuestsButton/menuClaimReward/menuClaimRewardText";

// The fixture's quests: 0 kill 50 (5 medals), 1 headshot 10 (3 grenades), 2 complete 10 levels
// (2 health packs), 3 a time quest (9 medals).
class QuestScreenTest : public ::testing::Test, public MenuFixture {
protected:
    // The quest number names both the row and its claim button: for quest 2 the button is
    // ".../questContent/2/BG/2".
    std::string Panel(int quest) { return "Canvas/medalScreen/questContent/" + std::to_string(quest) + "/BG/"; }
    std::string Claim(int quest) { return Panel(quest) + std::to_string(quest); }
    std::string Caption(int quest) { return Text(Claim(quest) + "/ClaimBtnText"); }
    // Goes through the menu as a player would. A failed ASSERT here leaves only this helper, and
    // the test goes on.
    void OpenQuests() {
        OpenMenu();
        menu().GoToMedalScreen();
        ASSERT_EQ(ShowingPanels(), "medalScreen");
    }
};

TEST_F(QuestScreenTest, ProgressFollowsTheCareerTotalsAndCompletesAtTheTarget) {
    struct Case {
        int kills, headshots, story0, story1, secondsPlayed;
        const char* kill;
        const char* headshot;
        const char* level;
        const char* time;
    };
    // The time quest's target is an hour in minutes; play time is stored in seconds.
    const Case cases[] = {
        {0, 0, 0, 0, 0, "0.00 %", "0.00 %", "0.00 %", "0.00 %"},
        {20, 3, 4, 0, 1800, "40.00 %", "30.00 %", "40.00 %", "50.00 %"},
        {50, 10, 4, 6, 3600, "Claim", "Claim", "Claim", "Claim"},  // levels of all stories count together
        {75, 15, 9, 9, 999999, "Claim", "Claim", "Claim", "Claim"},
    };
    // In the second row 20 of 50 kills give 40 %, 3 of 10 headshots 30 %, 4 + 0 of 10 levels 40 %,
    // and 1800 seconds are 30 of 60 minutes, 50 %. The stored flags last from row to row, so the
    // totals must not fall: a quest once completed would stay so.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        prefs().SetInt("TotalEnemyKillShot", c.kills);
        prefs().SetInt("TotalEnemyKillHeadShot", c.headshots);
        prefs().SetInt("0StoryLevelCompleted", c.story0);
        prefs().SetInt("1StoryLevelCompleted", c.story1);
        prefs().SetInt("GamePlayTime", c.secondsPlayed);
        OpenQuests();
        EXPECT_EQ(Caption(0), c.kill);
        EXPECT_EQ(Caption(1), c.headshot);
        EXPECT_EQ(Caption(2), c.level);
        EXPECT_EQ(Caption(3), c.time);
        EXPECT_EQ(prefs().GetInt("QuestCompleted0", 0), c.kills >= 50 ? 1 : 0);
        EXPECT_EQ(prefs().GetInt("QuestCompleted3", 0), c.secondsPlayed >= 3600 ? 1 : 0);
    }
}

TEST_F(QuestScreenTest, RowsShowTheirTextRewardAndOnlyTheirOwnRewardIcon) {
    OpenQuests();
    EXPECT_EQ(Text(Panel(0) + "QuestDescription"), "Eliminate 50 enemies");
    EXPECT_EQ(Text(Panel(1) + "MedalReward"), "3");
    const char* icons[] = {"MedalIcon", "GrenadeIcon", "HealthIcon"};
    // The icon index expected for each quest; 0 and 3 both pay medals and so share the medal icon.
    const int shown[] = {0, 1, 2, 0};
    for (int quest = 0; quest < 4; ++quest)
        for (int icon = 0; icon < 3; ++icon)
            EXPECT_EQ(Shown(Panel(quest) + icons[icon]), icon == shown[quest]) << quest << " " << icons[icon];
}

TEST_F(QuestScreenTest, ClaimingACompletedQuestPaysOnceAndTheButtonStaysHidden) {
    prefs().SetInt("TotalEnemyKillShot", 50);
    prefs().SetInt("TotalEnemyKillHeadShot", 10);
    prefs().SetInt("0StoryLevelCompleted", 10);
    prefs().SetInt("GamePlayTime", 3600);
    // Starting at 1 shows that rewards are added and not just written: 1 + 5 = 6 after quest 0,
    // and 6 + 9 = 15 after quest 3. The running total moves along with the balance.
    prefs().SetInt("Medal", 1);
    prefs().SetInt("TotalMedals", 1);
    OpenQuests();
    ASSERT_TRUE(Tap(Claim(0)));
    EXPECT_EQ(prefs().GetInt("Medal", 0), 6);
    EXPECT_EQ(prefs().GetInt("TotalMedals", 0), 6);
    EXPECT_EQ(prefs().GetInt("RewardClaimed0", 0), 1);
    EXPECT_FALSE(Shown(Claim(0)));
    EXPECT_EQ(Text("Canvas/medalScreen/Header/questMedalTextChip/questMedalText"), "6");

    ASSERT_TRUE(Tap(Claim(1)));
    EXPECT_EQ(prefs().GetInt("Grenade", 0), 3);
    ASSERT_TRUE(Tap(Claim(2)));
    EXPECT_EQ(prefs().GetInt("HealthPack", 0), 2);
    EXPECT_EQ(Text("Canvas/medalScreen/Header/questHealthTextChip/questHealthText"), "2");
    EXPECT_EQ(prefs().GetInt("Medal", 0), 6) << "only the medal quest pays medals";
    ASSERT_TRUE(Tap(Claim(3)));
    EXPECT_EQ(prefs().GetInt("Medal", 0), 15) << "the hour played pays its medals";
    EXPECT_EQ(prefs().GetInt("TotalMedals", 0), 15);

    // Leaving and returning builds the rows from the stored flags again, so a claimed button must
    // stay hidden beyond the tap that hid it.
    menu().GoToMenuScreen();
    menu().GoToMedalScreen();
    for (int quest : {0, 1, 2, 3}) EXPECT_FALSE(Shown(Claim(quest))) << quest;
    EXPECT_EQ(Text(kCount), "0");
}

TEST_F(QuestScreenTest, AQuestBelowItsTargetTakesThePressAndPaysNothing) {
    prefs().SetInt("TotalEnemyKillShot", 20);
    OpenQuests();
    // The button accepts the tap even below the target; the checks that follow show that the press
    // changes nothing.
    ASSERT_TRUE(Tap(Claim(0)));
    EXPECT_EQ(prefs().GetInt("Medal", 0), 0);
    EXPECT_EQ(prefs().GetInt("TotalMedals", 0), 0);
    EXPECT_EQ(prefs().GetInt("RewardClaimed0", 0), 0);
    EXPECT_TRUE(Shown(Claim(0)));
    EXPECT_EQ(Caption(0), "40.00 %");
    menu().GoToMenuScreen();
    EXPECT_EQ(Text(kCount), "0");
    EXPECT_FALSE(Shown(kBadge));
}

TEST_F(QuestScreenTest, TheBadgeCountsCompletedQuestsNotYetClaimed) {
    struct Case {
        int completed, claimed;
        const char* count;
        bool badge;
    };
    // A claimed flag without its completion, from an old store, counts below zero.
    for (const Case& c : {Case{0, 0, "0", false}, Case{3, 1, "2", true}, Case{3, 3, "0", false}, Case{0, 1, "-1", true}}) {
        // The count is completed minus claimed: 3 - 1 = 2, and 0 - 1 = -1. The badge shows for any
        // count other than zero in these cases, the negative one included.
        SCOPED_TRACE(c.count);
        for (int quest = 0; quest < 3; ++quest) {
            prefs().SetInt("QuestCompleted" + std::to_string(quest), quest < c.completed ? 1 : 0);
            prefs().SetInt("RewardClaimed" + std::to_string(quest), quest < c.claimed ? 1 : 0);
        }
        OpenMenu();
        EXPECT_EQ(Text(kCount), c.count);
        EXPECT_EQ(Shown(kBadge), c.badge);
    }
}

TEST_F(QuestScreenTest, TheMenuCountIsReadAgainOneSecondOfGameTimeLater) {
    OpenMenu();
    ASSERT_EQ(Text(kCount), "0");
    for (int i = 0; i < 3; ++i) menu().GoToMenuScreen();  // three delayed refreshes
    // Set after the visits to the menu, so their immediate reads have already given 0 and only a
    // delayed refresh can pick it up.
    prefs().SetInt("QuestCompleted0", 1);
    game().host().shell().SetTimeScale(0.0f);
    game().Step(120);
    EXPECT_EQ(Text(kCount), "0") << "frozen game time holds the refresh";
    game().host().shell().SetTimeScale(1.0f);
    // 30 frames are half a second, too early for the refresh; 31 more make 61, just over the full
    // second.
    game().Step(30);
    EXPECT_EQ(Text(kCount), "0");
    game().Step(31);
    EXPECT_EQ(Text(kCount), "1");
    EXPECT_TRUE(Shown(kBadge));
}

}  // namespace
}  // namespace ashfront
