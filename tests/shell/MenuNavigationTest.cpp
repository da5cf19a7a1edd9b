/*
 * Drives the menu scene inside a whole test host, by tapping buttons or calling the menu's
 * handlers, and checks which panels show, what the header reads, what was stored and what reached
 * the ad, sound, log and shell services. Preferences written before OpenMenu test the first paint;
 * those written after it test whether a later action repaints. Adverts, rewards and scene loads
 * are checked after frames have been stepped, so the place of each Step call matters. Counters of
 * the services run on, so tests compare them with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/GameData.h"
#include "host/sound/SoundSystem.h"
#include "shell/AudioClipFiles.h"
#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

constexpr const char* kMain = "Canvas/menuScreen/";

class MenuNavigationTest : public ::testing::Test, public MenuFixture {
protected:
    // Header("CashChip", "menuCashText") reads the text at
    // "Canvas/menuScreen/Header/CashChip/menuCashText".
    std::string Header(const char* chip, const char* field) { return Text(std::string(kMain) + "Header/" + chip + "/" + field); }
    LocalAdService& ads() { return game().host().adService(); }
};

TEST_F(MenuNavigationTest, TheMenuStartsOnTheMainMenuWithItsHeaderAndTheBanner) {
    // Stored before the menu opens, so its first paint has to pick them up. The negative amount
    // and the largest 32-bit integer must appear unchanged, neither clamped nor shortened.
    prefs().SetInt("Star", 7);
    prefs().SetInt("Cash", -3);
    prefs().SetInt("Medal", 2147483647);
    OpenMenu();
    EXPECT_EQ(ShowingPanels(), "menuScreen");
    // The trailing space belongs to the text and is compared too.
    EXPECT_EQ(Header("StarChip", "menuStarsText"), "7/105 ");
    EXPECT_EQ(Header("CashChip", "menuCashText"), "-3");
    EXPECT_EQ(Header("MedalChip", "menuMedalText"), "2147483647");
    EXPECT_TRUE(ads().banner().shown);
    EXPECT_FALSE(AdsManager::instance->dontShowBannerInGamePlay);
    EXPECT_TRUE(game().TakeErrors().empty());

    prefs().SetInt("Star", 0);
    // Text stored under a key that the header shows as a number must come out as 0. The call to
    // GoToMenuScreen is what repaints; the scene is not loaded again.
    prefs().SetString("Cash", "plenty");
    menu().GoToMenuScreen();
    EXPECT_EQ(Header("StarChip", "menuStarsText"), "0/105 ");
    EXPECT_EQ(Header("CashChip", "menuCashText"), "0");
}

TEST_F(MenuNavigationTest, EveryNavigationHandlerLeavesExactlyItsOwnPanelShowing) {
    OpenMenu();
    struct Case {
        const char* name;
        std::function<void(Menu&)> go;
        const char* showing;
        // How many click sounds one call of the handler adds: none for "mission", two for "back",
        // one for the others.
        int clicks;
    };
    // The cases share one menu and nothing resets it between them, so each starts from the panel
    // the previous one left. "mission" follows "no exit" and therefore starts on menuScreen, which
    // must still be showing afterwards.
    const Case cases[] = {
        {"medal", [](Menu& m) { m.GoToMedalScreen(); }, "medalScreen", 1},
        {"score", [](Menu& m) { m.GoToScoreScreen(); }, "scoreScreen", 1},
        {"shop", [](Menu& m) { m.GoToInventoryScreen(0); }, "inventoryScreen guns", 1},
        {"story", [](Menu& m) { m.GoToStoryAndLevelScreen(); }, "storyAndLevelScreen", 1},
        {"settings", [](Menu& m) { m.GoToSettingScreen(); }, "settingScreen", 1},
        {"exit", [](Menu& m) { m.GoToExitScreen(); }, "exitScreen", 1},
        {"no exit", [](Menu& m) { m._No_ExitGame(); }, "menuScreen", 1},
        {"mission", [](Menu& m) { m.GoToMissionScreen(); }, "menuScreen", 0},
        {"back", [](Menu& m) { m.BackToMenuScreen(); }, "menuScreen", 2},
        {"menu", [](Menu& m) { m.GoToMenuScreen(); }, "menuScreen", 1},
    };
    for (const Case& c : cases) {
        // Both pop-ups up as well: every handler hides them with the rest.
        Get("Canvas/popUpSuccessfulScreen").SetActive(true);
        Get("Canvas/popUpFaildScreen").SetActive(true);
        // The gun list is raised before each case too. Only the shop case expects "guns" beside
        // its panel, so the other handlers must hide it.
        Get("Canvas/guns").SetActive(true);
        // The click counter is a running total, so the check below takes the difference over this
        // one call.
        const auto clicks = game().host().soundSystem().clicks();
        c.go(menu());
        EXPECT_EQ(ShowingPanels(), c.showing) << c.name;
        EXPECT_EQ(game().host().soundSystem().clicks() - clicks, c.clicks) << c.name;
    }
}

TEST_F(MenuNavigationTest, AShopOpenedFromTheMainMenuLeadsBackThereOnce) {
    OpenMenu();
    // Throws away what opening the menu logged, so that the list compared below holds only the
    // lines of this walk.
    game().TakeLines(LogLevel::Info);
    ASSERT_TRUE(Tap(std::string(kMain) + "ShopButton"));  // passes 1
    ASSERT_TRUE(Tap("Canvas/inventoryScreen/Header/BackButton"));
    EXPECT_EQ(ShowingPanels(), "menuScreen");
    // Once the back button has been used, entering the campaign must show the campaign and not
    // return to the main menu a second time.
    menu().GoToStoryAndLevelScreen();
    EXPECT_EQ(ShowingPanels(), "storyAndLevelScreen");
    // The whole list is compared, so the order counts and one more Info line would fail the test.
    EXPECT_EQ(game().TakeLines(LogLevel::Info), (std::vector<std::string>{"ss-1", "ss-0"}));

    // Opened from the campaign (argument 0), the same button leads back to the campaign.
    ASSERT_TRUE(Tap("Canvas/storyAndLevelScreen/LoadoutButton"));
    EXPECT_EQ(ShowingPanels(), "inventoryScreen guns");
    ASSERT_TRUE(Tap("Canvas/inventoryScreen/Header/BackButton"));
    EXPECT_EQ(ShowingPanels(), "storyAndLevelScreen");
    // An argument other than the 0 and 1 of the buttons must not disturb the next visit to the
    // campaign.
    menu().GoToInventoryScreen(7);
    menu().GoToStoryAndLevelScreen();
    EXPECT_EQ(ShowingPanels(), "storyAndLevelScreen");
}

TEST_F(MenuNavigationTest, TheExitConfirmationAsksForAVideoEachTimeAndNoKeepsTheHeader) {
    OpenMenu();
    const int videos = ads().rewardedVideosShown();
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(Tap(std::string(kMain) + "ExitButton"));
        // Read before the next frame: the tap itself has to set the reward type, ahead of the
        // video being counted.
        EXPECT_EQ(AdsManager::instance->currentRewardType, RewardType::NoReward);
        game().Step();
        EXPECT_EQ(ads().rewardedVideosShown(), videos + i);
        EXPECT_EQ(ShowingPanels(), "exitScreen");
        // Changes the balance behind the menu's back, to 501 in the first round and 502 in the
        // second. The header still shows the 0 it was painted with, which proves that "No" only
        // swaps the panels.
        prefs().SetInt("Cash", 500 + i);
        ASSERT_TRUE(Tap("Canvas/exitScreen/Panel/NoButton"));
        EXPECT_EQ(ShowingPanels(), "menuScreen");
        EXPECT_EQ(Header("CashChip", "menuCashText"), "0") << "the header is not repainted";
    }
    // 502 is what the second round wrote, so any payout from either video would show up as a
    // different amount.
    EXPECT_EQ(prefs().GetInt("Cash", 0), 502) << "the exit video pays nothing";
    EXPECT_FALSE(game().shell().quitRequested());
    ASSERT_TRUE(Tap(std::string(kMain) + "ExitButton"));
    ASSERT_TRUE(Tap("Canvas/exitScreen/Panel/YesButton"));
    EXPECT_TRUE(game().shell().quitRequested());
}

TEST_F(MenuNavigationTest, TheLinksOpenTheStoreAndPrivacyPagesOverHttps) {
    OpenMenu();
    // Empties the list of opened addresses, so that only the three taps below are compared, in the
    // order they are made.
    game().shell().TakeOpenedUrls();
    ASSERT_TRUE(Tap(std::string(kMain) + "RateButton"));
    ASSERT_TRUE(Tap(std::string(kMain) + "MoreGamesButton"));
    ASSERT_TRUE(Tap(std::string(kMain) + "PrivacyButton"));
    EXPECT_EQ(game().shell().TakeOpenedUrls(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + std::string(game().shell().appIdentifier()),
                                        "https://play.google.com/store/apps/developer?id=Velmarin",
                                        "https://www.velmarin.com/privacy"}));
}

TEST_F(MenuNavigationTest, FreeCashAndFreeMedalsRepaintTheHeaderAndShop) {
    OpenMenu();
    // Written after the first paint, so the header can show the new totals only if the reward
    // repaints it: 10 + 25 gives 35 cash, and 1 + 3 gives 4 medals.
    prefs().SetInt("Cash", 10);
    prefs().SetInt("Medal", 1);
    ASSERT_TRUE(Tap(std::string(kMain) + "Offers/FreeCashButton"));
    game().Step(2);
    EXPECT_EQ(prefs().GetInt("Cash", 0), 35);
    EXPECT_EQ(Header("CashChip", "menuCashText"), "35");
    // The shop panel is hidden at this point, yet its text must already be up to date for when it
    // opens.
    EXPECT_EQ(Text("Canvas/inventoryScreen/Header/invCashTextChip/invCashText"), "35");

    ASSERT_TRUE(Tap(std::string(kMain) + "Offers/FreeMedalsButton"));
    game().Step(2);
    EXPECT_EQ(prefs().GetInt("Medal", 0), 4);
    EXPECT_EQ(Header("MedalChip", "menuMedalText"), "4");
    EXPECT_EQ(Text("Canvas/inventoryScreen/Header/invMedalTextChip/invMedalText"), "4");

    // A video closed early pays nothing.
    AdsManager::instance->rewardAmount = 25;
    AdsManager::instance->currentRewardType = RewardType::Cash;
    // The pending reward of 25 set by hand would bring the cash to 60 if it were paid; with false
    // it has to stay at 35.
    AdsManager::instance->onRewardedVideoFinished(false);
    EXPECT_EQ(prefs().GetInt("Cash", 0), 35);
}

TEST_F(MenuNavigationTest, PlayWritesTheLevelAndLoadsTheStorysSceneBehindTheLoadingScreen) {
    // The level keys start with the story's index, here 1. With the last level index and the
    // completed count both at 1, the play button is expected to write 2 to LevelToPlay.
    prefs().SetInt("LastStoryIndex", 1);
    prefs().SetInt("1LastLevelIndex", 1);
    prefs().SetInt("1StoryLevelCompleted", 1);
    OpenMenu();
    const int interstitials = game().host().adService().interstitialsShown();
    menu().GoToStoryAndLevelScreen();
    ASSERT_TRUE(Tap("Canvas/storyAndLevelScreen/levelPlayButton"));
    EXPECT_EQ(prefs().GetInt("LevelToPlay", -1), 2);
    EXPECT_EQ(ShowingPanels(), "loadingScreen");
    // Checked before any frame runs: the loading screen must be up at once, while the advert is
    // counted and the level loaded in later frames.
    EXPECT_EQ(Text("Canvas/loadingScreen/loadingScreenProgress"), "0 %");
    game().Step();
    EXPECT_EQ(game().host().adService().interstitialsShown(), interstitials + 1);
    EXPECT_TRUE(StepUntilScene("Level"));
}

TEST_F(MenuNavigationTest, AStoryWhoseSceneIsMissingKeepsThePlayerInTheMenu) {
    OpenMenu();
    // Changes the shared catalogue in memory, after the menu has loaded, and the last line of the
    // test puts the name back.
    GameData::instance->allStoryInformation[0].storySceneName = "Nowhere";
    menu().GamePlayButtonClicked();
    EXPECT_FALSE(StepUntilScene("Nowhere", 30));
    EXPECT_EQ(game().host().sceneManager().activeSceneName(), "Menu");
    EXPECT_EQ(ShowingPanels(), "menuScreen");
    // One failed load must log exactly one error, not one for each frame stepped.
    EXPECT_EQ(game().TakeErrors().size(), 1u);
    GameData::instance->allStoryInformation[0].storySceneName = "Level";
}

TEST_F(MenuNavigationTest, EachLoadOfTheMenuRegistersItsOwnScreenFiller) {
    OpenMenu();
    game().Load("Level");
    game().Step();
    // The first menu's object went away with its scene, so the shared reference must read as null
    // instead of pointing at it.
    EXPECT_EQ(UpdateUI::instance.get(), nullptr);
    OpenMenu();
    ASSERT_NE(UpdateUI::instance.get(), nullptr);
    // Compares addresses, not names, since the object of the earlier menu had the same name.
    EXPECT_EQ(&UpdateUI::instance->gameObject(), &Get("UpdateUI"));
}

TEST_F(MenuNavigationTest, TheMenuRestartsItsMusicOnlyWhenComingBackFromALevel) {
    // A track counts only if it is the menu's music, is not on its way out and plays at 0.6, so
    // neither a fading track nor one at another volume can pass for a fresh start.
    const auto menuMusicPlaying = [this] {
        for (const auto& track : game().host().soundSystem().Playing())
            if (track.kind == SoundKind::Music && track.clip.name() == "menu.wav" && !track.stopping && track.volume == 0.6f)
                return true;
        return false;
    };
    OpenMenu();
    EXPECT_FALSE(menuMusicPlaying()) << "the loading scene starts it; the menu leaves the music alone";
    // Set by hand in place of a real return from a level; the second OpenMenu then has to start
    // the music that the first one did not.
    AudioClipFiles::instance->commingFromGame = true;
    OpenMenu();
    EXPECT_TRUE(menuMusicPlaying());
}

}  // namespace
}  // namespace ashfront
