/*
 * Plays the real game through its menus, shop, quests, records, settings and ads, and compares
 * what the screen shows with what the store holds. The fixture's helpers turn one text command
 * into one checked value, and its step helpers carry a test across scene changes that need real
 * time. A test usually starts with IntoTheMenu, changes stored values or taps buttons, reads
 * texts, visibility and keys back, and ends by expecting exit code 0. The order within a test
 * matters, since a tap works only on what the steps before have brought up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using testing::GameProcess;
using nlohmann::json;

// Both prefixes end in a slash, so a child's name can follow directly. Two plain character
// pointers can't be added, hence the std::string around them at each use.
constexpr const char* kMain = "Canvas/menuScreen/";
constexpr const char* kCampaign = "Canvas/storyAndLevelScreen/";

// The real game from a fresh data folder, driven by presses and taps the way a player goes.
class MenuSessionTest : public ::testing::Test {
protected:
    // Sends a command that must succeed.
    static json Do(GameProcess& game, const std::string& command) {
        json answer = game.Send(command);
        // EXPECT and not ASSERT, since a function that returns a value can't use ASSERT. A failed
        // command is recorded and the test goes on with the answer it got.
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
        return answer;
    }
    // The conversion throws if the answer has no text, so a path to something without text ends
    // the test at that point.
    static std::string Text(GameProcess& game, const std::string& path) { return Do(game, "get " + path)["text"]; }
    // Goes through Do, so a get that is refused is recorded as a failure even where the caller
    // expects false.
    static bool Visible(GameProcess& game, const std::string& path) { return Do(game, "get " + path)["visible"] == true; }
    // A stored int, 0 for a key that is not there, as the game reads it.
    static int Pref(GameProcess& game, const std::string& key) {
        // A missing key and a stored 0 look alike in the result. Tests that must tell them apart
        // ask for the type, which is null for a key that was never written.
        const json value = Do(game, "pref get " + key)["value"];
        return value.is_null() ? 0 : value.get<int>();
    }
    // The music tracks playing now, clip and volume, e.g. "music/menu.ogg@0.6".
    static std::vector<std::string> Music(GameProcess& game) {
        std::vector<std::string> tracks;
        // Held in a variable because the loop walks a reference into it; looping straight over the
        // temporary answer would leave that reference dangling.
        const json sound = Do(game, "sound");
        for (const json& track : sound["playing"])
            if (track["kind"] == "music") tracks.push_back(track["clip"].get<std::string>() + "@" + track["volume"].dump());
        return tracks;
    }
    // This is the volume of all music together, apart from each track's own volume that Music()
    // lists. A track can be listed at 0.4 while this one is 0.
    static float MusicVolume(GameProcess& game) { return Do(game, "sound")["volumes"]["music"]; }

    // A scene loaded in the background is read on a worker thread, which needs real time that
    // frames run back to back do not give it: the frames are run in short bursts with a pause
    // between them, at most a few seconds in all. Then the new scene's first frame runs.
    static void StepUntilScene(GameProcess& game, const std::string& scene) {
        for (int burst = 0; burst < 500; ++burst) {
            // Send and not Do: a burst that ends before the scene is there isn't a failure yet.
            // 500 bursts with 5 ms between them give the worker about 2.5 seconds of pauses.
            if (game.Send("until scene " + scene + " 10")["ok"] == true) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Also reports a scene that never came, because the loop above ends quietly when its
        // bursts run out.
        EXPECT_EQ(Do(game, "step")["scene"], scene);
    }
    // The same for a level that loads its own scene again: until its loading panel is gone.
    static void StepUntilReloaded(GameProcess& game) {
        // The loading panel must already be up when this is called. If it is hidden, the loop ends
        // before a frame has run and the old level would pass for the reloaded one.
        for (int burst = 0; burst < 500 && Visible(game, "LevelCanvas/gameLoadingScreen"); ++burst) {
            Do(game, "step");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(Visible(game, "LevelCanvas/gameLoadingScreen"));
        Do(game, "step");
    }

    // Past the consent panel of a first run into the menu, its first frame run.
    static void IntoTheMenu(GameProcess& game) {
        // The frame comes first because it brings up the consent panel that the press answers.
        Do(game, "step");
        Do(game, "press AdsManager.Personal");
        Do(game, "until scene Menu");
        Do(game, "step");
    }
    // From a level's result or pause screen back to the menu, its first frame run.
    static void BackToTheMenu(GameProcess& game) {
        Do(game, "press GameController.GoToMenu");
        StepUntilScene(game, "Menu");
    }

    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("menu-e2e");
    // Has to stay below scratch_, since members are initialised in the order of their declaration.
    const std::filesystem::path& dataDir_ = scratch_.path();
};

TEST_F(MenuSessionTest, AFirstRunWaitsBehindTheConsentPanelThenReachesTheMenuWithItsMusicAndHeader) {
    {
        // Lives in a block of its own, so this game is finished and gone before the second one
        // opens the same folder.
        GameProcess game(dataDir_);
        EXPECT_EQ(Do(game, "step")["timeScale"], 0);
        EXPECT_TRUE(Visible(game, "**/GDPR"));
        EXPECT_EQ(Do(game, "step 600")["scene"], "Splash") << "the splash waits while the game is frozen";
        Do(game, "press AdsManager.Personal");
        EXPECT_FALSE(Visible(game, "**/GDPR"));
        // Stops at the scene between splash and menu to show that the music begins there; waiting
        // for the menu alone couldn't tell where it started.
        Do(game, "until scene Loading");
        Do(game, "step");
        EXPECT_EQ(Music(game), std::vector<std::string>{"music/menu.ogg@0.6"}) << "the loading scene starts the menu music";
        Do(game, "until scene Menu");
        Do(game, "step");
        EXPECT_EQ(Music(game), std::vector<std::string>{"music/menu.ogg@0.6"}) << "and it plays on into the menu";

        EXPECT_TRUE(Visible(game, std::string(kMain) + "PlayButton"));
        EXPECT_EQ(Text(game, std::string(kMain) + "Header/CashChip/menuCashText"), std::to_string(Pref(game, "Cash")));
        EXPECT_EQ(Text(game, std::string(kMain) + "Header/MedalChip/menuMedalText"), std::to_string(Pref(game, "Medal")));
        // The space at the end is part of the text the game shows, and the comparison is exact.
        EXPECT_EQ(Text(game, std::string(kMain) + "Header/StarChip/menuStarsText"), "0/105 ");
        EXPECT_FALSE(Visible(game, std::string(kMain) + "QuestsButton/menuClaimReward"));
        EXPECT_EQ(Do(game, "ads")["banner"], true);

        // Stored values the header cannot show as they are still show as its formats say.
        Do(game, "pref set int Cash -3");
        Do(game, "pref set int Medal 2147483647");
        // A text under a key that is read as a number counts as 0, so the star chip must still say
        // "0/105 ".
        Do(game, "pref set string Star many");
        // The values were changed behind the menu's back. Going to another screen and returning
        // makes the header show them.
        Do(game, "press Menu.GoToSettingScreen");
        Do(game, "press Menu.BackToMenuScreen");
        EXPECT_EQ(Text(game, std::string(kMain) + "Header/CashChip/menuCashText"), "-3");
        EXPECT_EQ(Text(game, std::string(kMain) + "Header/MedalChip/menuMedalText"), "2147483647");
        EXPECT_EQ(Text(game, std::string(kMain) + "Header/StarChip/menuStarsText"), "0/105 ");
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess again(dataDir_);
    // Checked on the very first frame, where the first run stood still at 0 behind the panel.
    EXPECT_EQ(Do(again, "step")["timeScale"], 1) << "the answer is remembered";
    EXPECT_FALSE(Visible(again, "**/GDPR"));
    EXPECT_EQ(Do(again, "until scene Menu")["scene"], "Menu");
    EXPECT_EQ(again.Finish(), 0);
}

// One long session in which each win has to show up later in the menu: in the cash, the badge, the
// records and the locks of the campaign screen.
TEST_F(MenuSessionTest, ANewPlayerPlaysTheFirstTwoLevelsByPressesAloneAndTheMenuShowsWhatChanged) {
    GameProcess game(dataDir_);
    IntoTheMenu(game);
    const int cash = Pref(game, "Cash");

    // A fresh store: the first level of the first story is chosen and the others are locked.
    Do(game, "click " + std::string(kMain) + "PlayButton");
    EXPECT_TRUE(Visible(game, std::string(kCampaign) + "levelContent/0/0/Selected"));
    EXPECT_TRUE(Visible(game, std::string(kCampaign) + "levelContent/1/1/LockIcon"));
    EXPECT_TRUE(Visible(game, std::string(kCampaign) + "levelPlayButton"));
    // A locked level can be chosen but not played.
    Do(game, "click " + std::string(kCampaign) + "levelContent/1/1");
    EXPECT_FALSE(Visible(game, std::string(kCampaign) + "levelPlayButton"));
    // The play button was hidden by choosing the locked level. Choosing the open one again brings
    // it back for the tap below.
    Do(game, "click " + std::string(kCampaign) + "levelContent/0/0");

    const int interstitials = Do(game, "ads")["interstitials"];
    Do(game, "click " + std::string(kCampaign) + "levelPlayButton");
    // The buttons under levelContent count from 0 and LevelToPlay from 1, so button 0 stores 1 and
    // button 1 further down stores 2.
    EXPECT_EQ(Pref(game, "LevelToPlay"), 1);
    StepUntilScene(game, "Story1");
    EXPECT_EQ(Do(game, "ads")["interstitials"], interstitials + 1);
    EXPECT_EQ(Music(game), std::vector<std::string>{"music/story1.ogg@0.4"});
    EXPECT_EQ(Do(game, "ads")["banner"], false);

    Do(game, "press GameController.PauseGame");
    EXPECT_EQ(MusicVolume(game), 0.0f);
    Do(game, "press GameController.ResumeGame");
    EXPECT_EQ(MusicVolume(game), 1.0f);

    Do(game, "ai off");
    const json enemies = Do(game, "enemies")["enemies"];
    // Without an enemy the loop would kill nobody, and the wait for the result screen would fail
    // for an unrelated reason.
    ASSERT_GE(enemies.size(), 1u);
    // All kills are at 12, so the records must later show "12" as the longest shot and the number
    // of enemies as the kills.
    for (std::size_t i = 0; i < enemies.size(); ++i) Do(game, "kill " + std::to_string(i) + " Chest 12 Player");
    Do(game, "until visible LevelCanvas/gameCompleteScreen 300");
    EXPECT_EQ(MusicVolume(game), 1.0f) << "the result screen is not silent";
    EXPECT_EQ(Music(game), std::vector<std::string>{"music/results.ogg@0.35"}) << "in place of the level's music";
    Do(game, "step 180");  // the figures count up
    // Read only after the count has ended. A figure caught halfway would be too small and break
    // the comparison with the stored cash.
    const int earned = std::stoi(Text(game, "LevelCanvas/gameCompleteScreen/totalBounsTextRow/totalBounsText"));

    BackToTheMenu(game);
    EXPECT_EQ(Music(game), std::vector<std::string>{"music/menu.ogg@0.6"}) << "the menu restarts its music after a level";
    EXPECT_EQ(MusicVolume(game), 1.0f);
    EXPECT_EQ(Do(game, "ads")["banner"], true);
    const int cashNow = Pref(game, "Cash");
    // The pay is added once: neither the result screen nor the way back to the menu may change it
    // again.
    EXPECT_EQ(cashNow, cash + earned);
    EXPECT_EQ(Text(game, std::string(kMain) + "Header/CashChip/menuCashText"), std::to_string(cashNow));
    // "Complete your first level" is done: the badge shows one reward waiting, a second later.
    Do(game, "step 61");
    EXPECT_TRUE(Visible(game, std::string(kMain) + "QuestsButton/menuClaimReward"));
    EXPECT_EQ(Text(game, std::string(kMain) + "QuestsButton/menuClaimReward/menuClaimRewardText"), "1");

    Do(game, "click " + std::string(kMain) + "RecordsButton");
    EXPECT_EQ(Text(game, "Canvas/scoreScreen/scoreTotalKillsTextRow/scoreTotalKillsText"), std::to_string(enemies.size()));
    EXPECT_EQ(Text(game, "Canvas/scoreScreen/scoreLongestShotDistanceTextRow/scoreLongestShotDistanceText"), "12");
    Do(game, "press Menu.BackToMenuScreen");

    // The second level is open now; it is chosen and played.
    Do(game, "click " + std::string(kMain) + "PlayButton");
    EXPECT_FALSE(Visible(game, std::string(kCampaign) + "levelContent/1/1/LockIcon"));
    // One win opens one level. Button 1 has lost its lock, while button 2 waits for the second
    // level to be won.
    EXPECT_TRUE(Visible(game, std::string(kCampaign) + "levelContent/2/2/LockIcon"));
    Do(game, "click " + std::string(kCampaign) + "levelContent/1/1");
    EXPECT_TRUE(Visible(game, std::string(kCampaign) + "levelContent/1/1/Selected"));
    Do(game, "click " + std::string(kCampaign) + "levelPlayButton");
    EXPECT_EQ(Pref(game, "LevelToPlay"), 2);
    StepUntilScene(game, "Story1");
    EXPECT_TRUE(Visible(game, "AllLevels/Level2"));
    EXPECT_EQ(Music(game), std::vector<std::string>{"music/story1.ogg@0.4"});

    // Restarting plays the story music again, and so does going on to the next level once this
    // one is won; then back through the pause screen.
    Do(game, "press GameController.PauseGame");
    Do(game, "press GameController.RestartLevel");
    // StepUntilScene would be no help here: the scene is called Story1 before and after the
    // restart, so it would return at once on the old one. The loading panel is what tells them
    // apart.
    StepUntilReloaded(game);
    EXPECT_EQ(Music(game), std::vector<std::string>{"music/story1.ogg@0.4"});
    EXPECT_TRUE(Visible(game, "AllLevels/Level2"));
    Do(game, "ai off");
    const json second = Do(game, "enemies")["enemies"];
    // Kills at 20 by head shots this time, after the records were checked, so they don't disturb
    // the "12" expected there.
    for (std::size_t i = 0; i < second.size(); ++i) Do(game, "kill " + std::to_string(i) + " NeckHead 20 Player");
    Do(game, "until visible LevelCanvas/gameCompleteScreen 300");
    Do(game, "press GameController.NextLevel");
    StepUntilReloaded(game);
    EXPECT_TRUE(Visible(game, "AllLevels/Level3"));
    EXPECT_EQ(Music(game), std::vector<std::string>{"music/story1.ogg@0.4"});
    Do(game, "press GameController.PauseGame");
    BackToTheMenu(game);
    EXPECT_EQ(Music(game), std::vector<std::string>{"music/menu.ogg@0.6"});
    Do(game, "click " + std::string(kMain) + "PlayButton");
    // The third level was started by NextLevel and left unfinished. That is enough to choose
    // button 2, but not to open button 3.
    EXPECT_TRUE(Visible(game, std::string(kCampaign) + "levelContent/2/2/Selected")) << "the level played last is chosen";
    EXPECT_TRUE(Visible(game, std::string(kCampaign) + "levelContent/3/3/LockIcon"));
    // Still one reward: the second win has completed no further quest, and the first hasn't been
    // claimed.
    EXPECT_EQ(Text(game, std::string(kMain) + "QuestsButton/menuClaimReward/menuClaimRewardText"), "1");
    EXPECT_EQ(game.Finish(), 0);
    // Looked at after Finish, so errors logged while the game was closing count too.
    EXPECT_EQ(game.ErrorOutput().find("[error]"), std::string::npos) << game.ErrorOutput();
}

// The menu and the level it starts must agree on what a stored position out of range means. Each
// round checks the title in the menu, then the scene and the level that really load, and wins that
// level.
TEST_F(MenuSessionTest, StoredPositionsOutsideTheCatalogueLeadToTheLevelTheMenuShowsAndItCanBeWon) {
    // The two stored positions of a round, then the scene, the level object and the title they
    // must lead to.
    struct Case {
        int story, levelOfStoryZero;
        const char* scene;
        const char* levelChild;
        const char* title;
    };
    GameProcess game(dataDir_);
    IntoTheMenu(game);
    // One completed level opens the one after it, so 4 completed open buttons 0 to 4, the last
    // being Level5.
    Do(game, "pref set int 0StoryLevelCompleted 4");  // every level of the first story open
    // Story 7 is too high and must lead into the scene Story2, and -1 is too low and must give the
    // first story. In the third round the story is valid and level 9 is read as the last one,
    // Level5.
    for (const Case& c : {Case{7, 0, "Story2", "AllLevels/Level1", "Scorched Trenches"},
                          Case{-1, 0, "Story1", "AllLevels/Level1", "Grey Beach"},
                          Case{0, 9, "Story1", "AllLevels/Level5", "Lighthouse Point"}}) {
        // Names the stored pair in each failure of the round, such as "7 0".
        SCOPED_TRACE(std::to_string(c.story) + " " + std::to_string(c.levelOfStoryZero));
        // Both keys are written in every round, because all rounds share one game and the level
        // played in the round before may have moved them.
        Do(game, "pref set int LastStoryIndex " + std::to_string(c.story));
        Do(game, "pref set int 0LastLevelIndex " + std::to_string(c.levelOfStoryZero));
        Do(game, "click " + std::string(kMain) + "PlayButton");
        EXPECT_EQ(Text(game, std::string(kCampaign) + "levelName"), c.title);
        Do(game, "click " + std::string(kCampaign) + "levelPlayButton");
        StepUntilScene(game, c.scene);
        EXPECT_TRUE(Visible(game, c.levelChild));
        // Exactly one track, so the menu's music has stopped and the level's has started.
        EXPECT_EQ(Music(game).size(), 1u);
        EXPECT_EQ(Do(game, "ads")["banner"], false);
        EXPECT_GT(Do(game, "player")["ammo"].get<int>(), 0) << "the player is armed";

        Do(game, "ai off");
        const json enemies = Do(game, "enemies")["enemies"];
        ASSERT_GE(enemies.size(), 1u);
        for (std::size_t i = 0; i < enemies.size(); ++i) Do(game, "kill " + std::to_string(i) + " Chest 10 Player");
        Do(game, "until visible LevelCanvas/gameCompleteScreen 300");
        // The next round begins with a tap on the main menu's play button, so each round has to
        // end there.
        BackToTheMenu(game);
    }
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(game.ErrorOutput().find("[error]"), std::string::npos) << game.ErrorOutput();
}

// Follows the weapon under the cursor, the weapons owned and the weapons equipped, which are
// stored apart: moving the cursor must not equip, and a refused purchase must not store anything.
TEST_F(MenuSessionTest, TheShopBrowsesBuysWithExactCashRefusesAShortBalanceAndEquips) {
    GameProcess game(dataDir_);
    IntoTheMenu(game);
    const std::string shop = "Canvas/inventoryScreen/";
    const std::string detail = shop + "Detail/";
    Do(game, "click " + std::string(kMain) + "ShopButton");
    EXPECT_TRUE(Visible(game, "Canvas/guns/gun3dmodel0"));
    EXPECT_TRUE(Visible(game, detail + "gunTypeInfo")) << "the starting carbine is equipped";
    EXPECT_EQ(Text(game, detail + "gunTypeInfo/Text"), "Primary");

    // Previous from the first weapon wraps to the last; next brings the cursor back.
    Do(game, "click " + detail + "PreviousButton");
    // From weapon 0 the step back gives 9, the highest number, so the weapons run from 0 to 9. The
    // step forward from 9 has to wrap as well and give 0.
    EXPECT_EQ(Pref(game, "LastWeaponSelectInInventory"), 9);
    EXPECT_TRUE(Visible(game, "Canvas/guns/gun3dmodel9"));
    Do(game, "click " + detail + "NextButton");
    EXPECT_EQ(Pref(game, "LastWeaponSelectInInventory"), 0);

    // The pistol costs 100: exactly 100 buys it and leaves nothing.
    Do(game, "pref set int Cash 100");
    // The cash is set before the tap, so the price and the buy button are shown for a balance that
    // just covers them: 100 - 100 leaves 0.
    Do(game, "click " + shop + "inventoryContent/1/1");
    EXPECT_EQ(Text(game, detail + "Price/gunPriceValue"), "100");
    EXPECT_TRUE(Visible(game, detail + "gunBuyButton"));
    Do(game, "click " + detail + "gunBuyButton");
    EXPECT_TRUE(Visible(game, "Canvas/popUpSuccessfulScreen"));
    EXPECT_TRUE(Visible(game, "Canvas/inventoryScreen")) << "the pop-up shows over the shop";
    EXPECT_EQ(Pref(game, "Cash"), 0);
    EXPECT_EQ(Pref(game, "SecondaryWeapon"), 1);
    // The equipped weapon is stored under two keys that don't always agree. Weapon 1 is 1 in both,
    // but weapon 3 further down is 3 in one and 4 in the other, so the pistol alone couldn't
    // reveal a mix-up.
    EXPECT_EQ(Pref(game, "RFPSSecondaryWeapon"), 1);
    EXPECT_EQ(Text(game, shop + "Header/invCashTextChip/invCashText"), "0");
    EXPECT_EQ(Text(game, shop + "inventoryContent/1/1/SelectInfo/InfoText"), "Secondary");
    // The shop lies under the pop-up: a tap on it reaches nothing.
    const json blocked = game.Send("click " + detail + "NextButton");
    EXPECT_EQ(blocked["ok"], false);
    // The reason is checked too, since a tap can also be refused for other causes, and only the
    // cover of the pop-up is meant here.
    EXPECT_NE(blocked["error"].get<std::string>().find("blocked by"), std::string::npos) << blocked;
    // Has to be closed before the next taps, which would otherwise be blocked in the same way.
    Do(game, "click Canvas/popUpSuccessfulScreen/Panel/OkButton");
    EXPECT_FALSE(Visible(game, "Canvas/popUpSuccessfulScreen"));

    // One short of the hound's 180: the failure pop-up, and nothing changes.
    Do(game, "pref set int Cash 179");
    Do(game, "click " + shop + "inventoryContent/2/2");
    Do(game, "click " + detail + "gunBuyButton");
    EXPECT_TRUE(Visible(game, "Canvas/popUpFaildScreen"));
    EXPECT_EQ(Pref(game, "Cash"), 179);
    // Asks for the type, as Pref would give 0 for a key that was never written as well as for a
    // stored 0.
    EXPECT_EQ(Do(game, "pref get ItemBuyStatus2")["type"], nullptr);
    Do(game, "click Canvas/popUpFaildScreen/Panel/OkButton");

    // An owned primary that is not equipped offers use; using it moves the carbine to "Use".
    Do(game, "pref set int ItemBuyStatus3 1");
    // Ownership was put straight into the store, so this tap must find the new value and offer use
    // where it would otherwise offer the purchase.
    Do(game, "click " + shop + "inventoryContent/3/3");
    EXPECT_TRUE(Visible(game, detail + "gunUseButton"));
    Do(game, "click " + detail + "gunUseButton");
    EXPECT_EQ(Pref(game, "PrimaryWeapon"), 3);
    EXPECT_EQ(Pref(game, "RFPSPrimaryWeapon"), 4);
    EXPECT_EQ(Text(game, shop + "inventoryContent/3/3/SelectInfo/InfoText"), "Primary");
    // There is one primary at a time: when weapon 3 takes the place, weapon 0 stays owned and goes
    // back to "Use".
    EXPECT_EQ(Text(game, shop + "inventoryContent/0/0/SelectInfo/InfoText"), "Use");
    // A weapon for sale under the cursor is not equipped, not even when the menu starts again.
    Do(game, "click " + shop + "inventoryContent/5/5");
    Do(game, "load Menu");
    Do(game, "step");
    // The cursor was left on weapon 5, which isn't owned. Starting the menu must keep 3 and not
    // take the weapon last looked at.
    EXPECT_EQ(Pref(game, "PrimaryWeapon"), 3);
    EXPECT_EQ(game.Finish(), 0);
}

// The shop has two entrances, and its back button must return to the one used. The second visit
// comes after the first on purpose, so a remembered main menu would show.
TEST_F(MenuSessionTest, TheShopLeftFromTheMainMenuLeadsBackThereOnce) {
    GameProcess game(dataDir_);
    IntoTheMenu(game);
    // The answer is dropped; the test is about the lines logged from here on.
    Do(game, "log");
    Do(game, "click " + std::string(kMain) + "ShopButton");
    Do(game, "click Canvas/inventoryScreen/Header/BackButton");
    EXPECT_TRUE(Visible(game, "Canvas/menuScreen"));
    Do(game, "click " + std::string(kMain) + "PlayButton");
    EXPECT_TRUE(Visible(game, "Canvas/storyAndLevelScreen"));
    // From the campaign screen the shop leads back to the campaign.
    Do(game, "click " + std::string(kCampaign) + "LoadoutButton");
    Do(game, "click Canvas/inventoryScreen/Header/BackButton");
    EXPECT_TRUE(Visible(game, "Canvas/storyAndLevelScreen"));
    std::vector<std::string> lines;
    // Kept in a variable for the same reason as in Music(): the loop refers into it.
    const json log = Do(game, "log");
    for (const json& line : log["lines"])
        if (line["text"].get<std::string>().starts_with("ss-")) lines.push_back(line["text"]);
    // The whole list is compared in order, so a step that ran twice and logged again would show up
    // as an extra line.
    EXPECT_EQ(lines, (std::vector<std::string>{"ss-1", "ss-0", "ss-0"}));
    EXPECT_EQ(game.Finish(), 0);
}

// Takes one quest that is short of its target and one that has reached it through a press each,
// and checks pay, claimed key, button and badge after both.
TEST_F(MenuSessionTest, QuestsShowProgressPayOnlyWhenCompleteAndTheBadgeFollows) {
    GameProcess game(dataDir_);
    IntoTheMenu(game);
    const std::string rows = "Canvas/medalScreen/questContent/";
    // Progress is shown as a share of the target: 4 kills give 40.00 %, so row 0 needs 10. The 5
    // head shots are enough to complete row 4.
    Do(game, "pref set int TotalEnemyKillShot 4");
    Do(game, "pref set int TotalEnemyKillHeadShot 5");
    Do(game, "click " + std::string(kMain) + "QuestsButton");
    EXPECT_EQ(Text(game, rows + "0/BG/0/ClaimBtnText"), "40.00 %");
    EXPECT_EQ(Text(game, rows + "0/BG/MedalReward"), "2");
    EXPECT_TRUE(Visible(game, rows + "0/BG/MedalIcon"));
    EXPECT_FALSE(Visible(game, rows + "0/BG/HealthIcon"));
    // One minute out of 60 is 1.666... %, rounded to two decimals.
    EXPECT_EQ(Text(game, rows + "10/BG/10/ClaimBtnText"), "1.67 %") << "the minute counted as the game started";
    EXPECT_EQ(Text(game, rows + "4/BG/4/ClaimBtnText"), "Claim");

    // A quest below its target takes the press and pays nothing.
    const int medals = Pref(game, "Medal");
    Do(game, "click " + rows + "0/BG/0");
    EXPECT_EQ(Pref(game, "Medal"), medals);
    // Not even a 0 may be written, so the type is checked and not the number.
    EXPECT_EQ(Do(game, "pref get RewardClaimed0")["type"], nullptr);

    Do(game, "press Menu.BackToMenuScreen");
    // The badge is brought up to date about once a second, and 61 frames carry it past that
    // moment.
    Do(game, "step 61");
    EXPECT_EQ(Text(game, std::string(kMain) + "QuestsButton/menuClaimReward/menuClaimRewardText"), "1");
    EXPECT_TRUE(Visible(game, std::string(kMain) + "QuestsButton/menuClaimReward"));

    // Read before the claim: this quest pays in health packs, where row 0 would have paid medals.
    const int packs = Pref(game, "HealthPack");
    Do(game, "click " + std::string(kMain) + "QuestsButton");
    Do(game, "click " + rows + "4/BG/4");
    EXPECT_EQ(Pref(game, "HealthPack"), packs + 2);
    EXPECT_EQ(Pref(game, "RewardClaimed4"), 1);
    EXPECT_FALSE(Visible(game, rows + "4/BG/4"));
    EXPECT_EQ(Text(game, "Canvas/medalScreen/Header/questHealthTextChip/questHealthText"), std::to_string(packs + 2));
    // A second press cannot reach the hidden button, and the handler would pay nothing anyway.
    EXPECT_EQ(game.Send("click " + rows + "4/BG/4")["ok"], false);
    // Calls the button's handler without a tap, past the hidden button, so this tests the
    // handler's own refusal to pay twice.
    Do(game, "invoke " + rows + "4/BG/4");
    EXPECT_EQ(Pref(game, "HealthPack"), packs + 2);

    Do(game, "press Menu.BackToMenuScreen");
    // No frame has been run since the claim, so the badge must be right at once and not only after
    // its next second. The text can be read although the badge is hidden.
    EXPECT_EQ(Text(game, std::string(kMain) + "QuestsButton/menuClaimReward/menuClaimRewardText"), "0");
    EXPECT_FALSE(Visible(game, std::string(kMain) + "QuestsButton/menuClaimReward"));
    EXPECT_EQ(game.Finish(), 0);
}

// The values are written straight into the store at the edges of each format: more than a day,
// just under 100, a fraction, the largest int and a text where a number belongs.
TEST_F(MenuSessionTest, TheRecordScreenShowsEachStatisticInItsFormat) {
    GameProcess game(dataDir_);
    IntoTheMenu(game);
    const std::string record = "Canvas/scoreScreen/";
    // Each figure sits in a row named after it, so scoreTotalKillsText is found under
    // scoreTotalKillsTextRow.
    const auto shown = [&](const char* field) { return Text(game, record + field + "Row/" + field); };
    Do(game, "pref set int GamePlayTime 90000");
    Do(game, "pref set float ShotAccuracy 99.99");
    Do(game, "pref set float LongestShot 37.5");
    Do(game, "pref set int TotalEnemyKillShot 2147483647");
    Do(game, "pref set string TotalMedals lots");
    Do(game, "click " + std::string(kMain) + "RecordsButton");
    // The time is kept in seconds. 90000 is 25 hours, and the hours start again after 24, which
    // leaves 01:00:00.
    EXPECT_EQ(shown("scoreTotalTimePlayedText"), "01:00:00");
    // The fraction is cut off and not rounded, or 99.99 would show as 100.
    EXPECT_EQ(shown("scoreOverallAccuracyText"), "99");
    EXPECT_EQ(shown("scoreLongestShotDistanceText"), "37.5");
    EXPECT_EQ(shown("scoreTotalKillsText"), "2147483647");
    // The stored text "lots" counts as 0, as it does in the menu's header.
    EXPECT_EQ(shown("scoreTotalMedalsText"), "0");
    Do(game, "pref set int GamePlayTime 3660");
    // The open screen is left and entered again so that it shows the new time: 3660 seconds are
    // one hour and one minute.
    Do(game, "press Menu.BackToMenuScreen");
    Do(game, "click " + std::string(kMain) + "RecordsButton");
    EXPECT_EQ(shown("scoreTotalTimePlayedText"), "01:01:00");
    EXPECT_EQ(game.Finish(), 0);
}

// Each press is checked in the store and on the buttons; the music is then followed into a level
// and back, where a scene start or a resume could turn it on again.
TEST_F(MenuSessionTest, EverySettingIsStoredAppliedAndShownAndTheMusicStaysOffInLaterScenes) {
    GameProcess game(dataDir_);
    IntoTheMenu(game);
    const std::string settings = "Canvas/settingScreen/";
    // The fourth colour value is the opacity, which tells the chosen button of a pair from the
    // other: 1 for the chosen one, 100/255, about 0.39, for the other.
    const auto alpha = [&](const std::string& button) { return Do(game, "get " + settings + button)["color"][3].get<float>(); };
    Do(game, "click " + std::string(kMain) + "SettingButton");
    for (const char* on : {"SOUNDRow/soundOn", "MUSICRow/musicOn", "GRAPHICSRow/graphicHigh", "AUTOFIRERow/autoFireOn"})
        EXPECT_EQ(alpha(on), 1.0f) << on;
    EXPECT_EQ(Do(game, "get " + settings + "AimRow/aimSensitivity")["value"], 0.5);

    // The button pressed, its partner that must fade, and the key with the number it must then
    // hold.
    struct Case {
        const char* pressed;
        const char* other;
        const char* key;
        int stored;
    };
    // The order decides what is left at the end. Graphics, auto fire and sound go off and on
    // again, while music is switched off last and stays off for the rest of the test.
    for (const Case& c : {Case{"GRAPHICSRow/graphicLow", "GRAPHICSRow/graphicHigh", "GraphicHighLow", 0},
                          Case{"AUTOFIRERow/autoFireOff", "AUTOFIRERow/autoFireOn", "AutoFireOnOff", 0},
                          Case{"SOUNDRow/soundOff", "SOUNDRow/soundOn", "SoundOnOff", 0},
                          Case{"SOUNDRow/soundOn", "SOUNDRow/soundOff", "SoundOnOff", 1},
                          Case{"GRAPHICSRow/graphicHigh", "GRAPHICSRow/graphicLow", "GraphicHighLow", 1},
                          Case{"AUTOFIRERow/autoFireOn", "AUTOFIRERow/autoFireOff", "AutoFireOnOff", 1},
                          Case{"MUSICRow/musicOff", "MUSICRow/musicOn", "MusicOnOff", 0}}) {
        Do(game, "click " + settings + c.pressed);
        EXPECT_EQ(Pref(game, c.key), c.stored) << c.pressed;
        EXPECT_EQ(alpha(c.pressed), 1.0f) << c.pressed;
        // Compared with a tolerance, because 100/255 has no exact value in binary.
        EXPECT_NEAR(alpha(c.other), 100.0f / 255.0f, 1e-6) << c.pressed;
    }
    const json volumes = Do(game, "sound")["volumes"];
    EXPECT_EQ(volumes["music"], 0);
    EXPECT_EQ(volumes["ui"], 1) << "sound back on";
    EXPECT_EQ(Do(game, "pref get GlobalMusicVolume")["value"], 0);

    // The sensitivity is held between 0.1 and 0.9: 0.05 is raised to 0.1, 0.95 is lowered to 0.9,
    // and 0.3 is kept as it is.
    for (const auto& [moved, stored] : {std::pair{"0.05", 0.1f}, std::pair{"0.95", 0.9f}, std::pair{"0.3", 0.3f}}) {
        Do(game, std::string("slider ") + settings + "AimRow/aimSensitivity " + moved);
        EXPECT_FLOAT_EQ(Do(game, "pref get AIMSensitivity")["value"].get<float>(), stored) << moved;
        // The slider itself must move back to the limit, so it never shows a value that isn't the
        // stored one.
        EXPECT_FLOAT_EQ(Do(game, "get " + settings + "AimRow/aimSensitivity")["value"].get<float>(), stored) << moved;
    }

    // Music off holds in a level, through a pause and its resume too.
    Do(game, "press Menu.BackToMenuScreen");
    Do(game, "click " + std::string(kMain) + "PlayButton");
    Do(game, "click " + std::string(kCampaign) + "levelPlayButton");
    StepUntilScene(game, "Story1");
    EXPECT_EQ(MusicVolume(game), 0.0f);
    Do(game, "press GameController.PauseGame");
    Do(game, "press GameController.ResumeGame");
    // With music on, a resume sets this volume to 1. Here it must respect the setting and leave it
    // at 0.
    EXPECT_EQ(MusicVolume(game), 0.0f);
    Do(game, "press GameController.PauseGame");
    BackToTheMenu(game);
    // The menu starts its music again after a level, which must not undo the setting either.
    EXPECT_EQ(MusicVolume(game), 0.0f);
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(MenuSessionTest, FreeVideosPayBehindTheirOverlayTheLinksOpenAndExitAsksFirst) {
    // With manual ads a video stays open until the test ends it: "ads finish 1" for one watched to
    // its end, "ads finish 0" for one closed early.
    GameProcess game(dataDir_, {"--ads", "manual"});
    IntoTheMenu(game);
    // Both amounts are taken before the first video, and the checks further down add up from them.
    const int cash = Pref(game, "Cash");
    const int medals = Pref(game, "Medal");

    Do(game, "click " + std::string(kMain) + "Offers/FreeCashButton");
    Do(game, "step");
    EXPECT_EQ(Do(game, "ads")["showing"], "rewarded");
    // The video covers the menu: a tap meant for the shop reaches nothing.
    const json blocked = game.Send("click " + std::string(kMain) + "ShopButton");
    EXPECT_EQ(blocked["ok"], false);
    EXPECT_NE(blocked["error"].get<std::string>().find("blocked by"), std::string::npos) << blocked;
    Do(game, "ads finish 1");
    Do(game, "step 2");
    EXPECT_EQ(Pref(game, "Cash"), cash + 25);
    EXPECT_EQ(Text(game, std::string(kMain) + "Header/CashChip/menuCashText"), std::to_string(cash + 25));
    // The shop isn't open, but its header must hold the new amount too, or it would show the old
    // one when entered.
    EXPECT_EQ(Text(game, "Canvas/inventoryScreen/Header/invCashTextChip/invCashText"), std::to_string(cash + 25));

    Do(game, "click " + std::string(kMain) + "Offers/FreeMedalsButton");
    Do(game, "step");
    Do(game, "ads finish 1");
    Do(game, "step 2");
    EXPECT_EQ(Pref(game, "Medal"), medals + 3);
    EXPECT_EQ(Text(game, std::string(kMain) + "Header/MedalChip/menuMedalText"), std::to_string(medals + 3));
    EXPECT_EQ(Text(game, "Canvas/inventoryScreen/Header/invMedalTextChip/invMedalText"), std::to_string(medals + 3));

    // Closed early: nothing is paid.
    Do(game, "click " + std::string(kMain) + "Offers/FreeCashButton");
    Do(game, "step");
    Do(game, "ads finish 0");
    Do(game, "step 2");
    // Still one payment of 25 in all, from the first video.
    EXPECT_EQ(Pref(game, "Cash"), cash + 25);

    // The answer isn't used; the list compared below is about the taps that follow.
    Do(game, "opened");
    Do(game, "click " + std::string(kMain) + "RateButton");
    Do(game, "click " + std::string(kMain) + "MoreGamesButton");
    Do(game, "click " + std::string(kMain) + "PrivacyButton");
    // Compared as a whole, so each button must open its own page, once and in the order of the
    // taps.
    EXPECT_EQ(Do(game, "opened")["urls"], json::array({"https://play.google.com/store/apps/details?id=com.velmarin.ashfront",
                                                       "https://play.google.com/store/apps/developer?id=Velmarin",
                                                       "https://www.velmarin.com/privacy"}));

    // The exit confirmation asks for a video with no reward each time it opens.
    const int rewarded = Do(game, "ads")["rewarded"];
    Do(game, "click " + std::string(kMain) + "ExitButton");
    Do(game, "step");
    EXPECT_EQ(Do(game, "ads")["rewarded"], rewarded + 1);
    // Finished as watched to the end, the case that pays for the menu's own offers, so the
    // unchanged cash below says something.
    Do(game, "ads finish 1");
    Do(game, "step 2");
    EXPECT_TRUE(Visible(game, "Canvas/exitScreen"));
    Do(game, "click Canvas/exitScreen/Panel/NoButton");
    EXPECT_TRUE(Visible(game, "Canvas/menuScreen"));
    EXPECT_EQ(Pref(game, "Cash"), cash + 25) << "the exit video pays nothing";
    Do(game, "click " + std::string(kMain) + "ExitButton");
    Do(game, "step");
    // Closed early this time: the question must take an answer whichever way its video ended.
    Do(game, "ads finish 0");
    Do(game, "step");
    Do(game, "click Canvas/exitScreen/Panel/YesButton");
    // The game was told to quit by its own button, and that too must end with exit code 0.
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ashfront
