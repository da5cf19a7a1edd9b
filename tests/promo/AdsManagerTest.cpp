/*
 * Drives the ads manager inside a running test game against a local ad service, from the consent
 * question of a first run to rewards paid into the preferences. In the manual modes a test ends
 * the video itself and then steps a frame, because a result reaches the game in the next frame and
 * not inside the service's call. The shared fixture gives consent before its scene loads, while
 * the consent tests load the scene without it and answer by tapping. The last test repeats the
 * consent step in the Splash scene of the plain test host.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/ads/AdsTestHost.h"
#include "platform/ui/Label.h"
#include "progress/StaticKey.h"
#include "promo/AdsManager.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::AdsTestHost;
using testing::ScratchFolder;
using Mode = LocalAdService::Mode;

constexpr const char* kPanel = "Managers/AdsManager/GDPR";

float TimeScale(AdsTestHost& game) { return game.host().shell().timeScale(); }

TEST(AdsManagerConsentTest, FirstRunStaysFrozenBehindThePanelUntilAButtonAnswers) {
    for (const auto& [button, personalised] : {std::pair{"PersonalButton", true}, std::pair{"RandomButton", false}}) {
        // Folder and game are made anew for each button, because an answer kept from the first
        // round would leave the second with no question to ask.
        ScratchFolder data("ads-first-run");
        AdsTestHost game(Mode::Manual, data.path());
        game.Load("Ads");
        game.Step(30);
        EXPECT_EQ(TimeScale(game), 0.0f);
        EXPECT_TRUE(game.Get(kPanel).activeInHierarchy());
        EXPECT_FALSE(game.ads().initialised());
        // The tap aims at a button lying beneath the panel. The backdrop has to take it, or the
        // menu could be used before the question is answered.
        EXPECT_EQ(game.TapOn("Menu/UnderButton").target, &game.Get(std::string(kPanel) + "/Backdrop"));

        game.TapOn(std::string(kPanel) + "/" + button);
        EXPECT_EQ(game.ads().consent(), personalised);
        EXPECT_TRUE(game.ads().initialised());
        EXPECT_EQ(TimeScale(game), 1.0f);
        EXPECT_FALSE(game.Get(kPanel).activeInHierarchy());
    }
}

TEST(AdsManagerConsentTest, TheNextRunAsksNothingAndStartsTheGameAtOnce) {
    ScratchFolder data("ads-next-run");
    {
        // The inner scope ends the first run before the second one opens the same folder, so the
        // answer can carry over only through what was saved there.
        AdsTestHost first(Mode::Manual, data.path());
        first.Load("Ads");
        first.Step();
        first.TapOn(std::string(kPanel) + "/RandomButton");
    }
    AdsTestHost next(Mode::Manual, data.path());
    next.Load("Ads");
    next.Step();
    EXPECT_EQ(TimeScale(next), 1.0f);
    EXPECT_FALSE(next.Get(kPanel).activeInHierarchy());
    EXPECT_TRUE(next.ads().initialised());
    EXPECT_EQ(next.ads().consent(), false);
}

TEST(AdsManagerConsentTest, ASecondManagerInALaterSceneLeavesExactlyOne) {
    AdsTestHost game(Mode::Manual);
    game.Load("Ads");
    game.Step();
    game.TapOn(std::string(kPanel) + "/PersonalButton");
    // Noted before the second scene loads, so the check below can tell the first manager surviving
    // from a newcomer taking its place.
    AdsManager* first = AdsManager::instance.get();

    game.Load("Copies");
    game.Step(2);
    int managers = 0;
    for (GameObject* root : game.host().world().Roots())
        if (root->GetComponentInChildren<AdsManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_EQ(TimeScale(game), 1.0f) << "the consent step ran again";
}

class AdsManagerTest : public ::testing::Test {
protected:
    // The service's mode is fixed when the game member is built, before SetUp runs, so a derived
    // fixture has to hand its mode in here.
    explicit AdsManagerTest(Mode mode = Mode::ManualUnpaced) : game(mode) {}
    void SetUp() override {
        // Consent must be given before the scene loads. Without it the manager would hold the time
        // scale at 0 behind its panel.
        game.ads().SetUserConsent(true);
        game.Load("Ads");
        game.Step();
    }
    // Valid only once SetUp has loaded the scene that brings the manager.
    AdsManager& ads() { return *AdsManager::instance; }
    // A missing key reads as 0, so a balance never paid into needs no special case.
    std::int32_t Cash() { return game.prefs().GetInt(StaticKey::Cash, 0); }
    std::int32_t Medals() { return game.prefs().GetInt(StaticKey::Medal, 0); }

    AdsTestHost game;
};

TEST_F(AdsManagerTest, ARewardRequestIsRememberedEvenWhenNoVideoIsReady) {
    game.ads().SetRewardedVideoReady(false);
    EXPECT_FALSE(ads().CheckRewardedVideoAvaliable());
    ads().ShowRewardedVideo(RewardType::Cash);
    game.Step(2);
    // The type is kept although nothing was shown, so a remembered type alone does not mean that a
    // video is running.
    EXPECT_EQ(ads().currentRewardType, RewardType::Cash);
    EXPECT_EQ(game.ads().showing(), LocalAdService::Showing::Nothing);
    EXPECT_EQ(game.ads().rewardedVideosShown(), 0);
    EXPECT_EQ(Cash(), 0);
}

TEST_F(AdsManagerTest, AVideoPaysItsRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        RewardType type;
        std::int32_t amount;
        bool watched;
        std::int32_t cash;
        std::int32_t medals;
    };
    const Case cases[] = {
        {RewardType::Cash, 25, true, 25, 0},   {RewardType::Medal, 3, true, 0, 3},
        {RewardType::Cash, 25, false, 0, 0},   {RewardType::Medal, 3, false, 0, 0},
        {RewardType::NoReward, 25, true, 0, 0}, {RewardType::Gun, 25, true, 0, 0},
    };
    for (const Case& c : cases) {
        // One game runs all the cases and balances carry over, so each case compares differences.
        // Before the unwatched Cash case the balance is already 25, and 25 - 25 gives the expected
        // 0.
        const std::int32_t cashBefore = Cash(), medalsBefore = Medals();
        ads().rewardAmount = c.amount;
        ads().ShowRewardedVideo(c.type);
        game.Step(10);
        EXPECT_EQ(Cash(), cashBefore) << "paid before the video ended";
        ASSERT_TRUE(game.ads().FinishRewardedVideo(c.watched));
        EXPECT_EQ(Cash(), cashBefore) << "paid inside the service's call";
        game.Step();
        EXPECT_EQ(Cash() - cashBefore, c.cash) << EnumName(c.type) << " watched " << c.watched;
        EXPECT_EQ(Medals() - medalsBefore, c.medals) << EnumName(c.type) << " watched " << c.watched;
    }
}

TEST_F(AdsManagerTest, OnlyAVideoThatPaysSpeaksOfAReward) {
    struct Case {
        RewardType type;
        const char* title;
        const char* counting;
        const char* over;
    };
    const Case cases[] = {
        {RewardType::Cash, "Rewarded video", "Reward in 5", "Reward earned"},
        {RewardType::HealthPack, "Rewarded video", "Reward in 5", "Reward earned"},
        {RewardType::NoReward, "Advertisement", "Video ends in 5", "Video over"},
        {RewardType::Free, "Advertisement", "Video ends in 5", "Video over"},
    };
    // Labels are read straight after the request, with no frame between, so the overlay's texts
    // must be set within the call itself.
    const auto text = [&](const char* path) { return std::string(game.Get(path).GetComponent<Label>()->text()); };
    for (const Case& c : cases) {
        ads().ShowRewardedVideo(c.type);
        EXPECT_EQ(text("AdOverlay/RewardedVideo/Title"), c.title) << EnumName(c.type);
        EXPECT_EQ(text("AdOverlay/RewardedVideo/Countdown"), c.counting) << EnumName(c.type);
        // Five counted seconds of 60 frames make 300, and one more frame takes the countdown past
        // its end.
        game.Step(5 * 60 + 1);
        EXPECT_EQ(text("AdOverlay/RewardedVideo/Countdown"), c.over) << EnumName(c.type);
        game.ads().FinishRewardedVideo(true);
        game.Step();
    }
}

TEST_F(AdsManagerTest, TheAmountIsReadWhenTheVideoEnds) {
    ads().rewardAmount = 25;
    ads().ShowRewardedVideo(RewardType::Cash);
    // The amount belongs to the manager and not to the request. Raised from 25 to 40 while the
    // video is open, it pays 40.
    ads().rewardAmount = 40;
    game.ads().FinishRewardedVideo(true);
    game.Step();
    EXPECT_EQ(Cash(), 40);
}

TEST_F(AdsManagerTest, BannerAndInterstitialRequestsReachTheService) {
    ads().ShowBanner();
    EXPECT_TRUE(game.ads().banner().shown);
    EXPECT_EQ(game.ads().banner().position, AdService::BannerPosition::Bottom);
    EXPECT_EQ(game.ads().banner().kind, AdService::BannerKind::Smart);
    ads().HideBanner();
    EXPECT_FALSE(game.ads().banner().shown);

    ads().ShowInterstitial();
    game.ads().CloseInterstitial();
    // Closing is reported like a reward: nothing is logged inside the service's call, and the line
    // appears after the next frame.
    EXPECT_FALSE(game.Logged(LogLevel::Info, "Interstitial closed -> Resume Game "));
    game.Step();
    EXPECT_TRUE(game.Logged(LogLevel::Info, "Interstitial closed -> Resume Game "));
}

class InstantAdsManagerTest : public AdsManagerTest {
protected:
    InstantAdsManagerTest() : AdsManagerTest(Mode::Instant) {}
};

TEST_F(InstantAdsManagerTest, AReadyVideoCompletesAtOnceAndPaysInTheNextFrame) {
    ads().rewardAmount = 25;
    ads().ShowRewardedVideo(RewardType::Cash);
    // No finishing call is needed in this mode. The video is over when the request returns, yet
    // the cash still waits for a frame.
    EXPECT_EQ(game.ads().showing(), LocalAdService::Showing::Nothing);
    EXPECT_EQ(Cash(), 0);
    game.Step();
    EXPECT_EQ(Cash(), 25);
}

TEST(AdsManagerAssetsTest, TheFirstSceneAsksForConsentWithItsTwoButtons) {
    testing::TestHost game;
    game.Load("Splash");
    game.Step();
    EXPECT_EQ(game.shell().timeScale(), 0.0f);
    ASSERT_TRUE(AdsManager::instance);
    ASSERT_TRUE(AdsManager::instance->GDPR);
    EXPECT_TRUE(AdsManager::instance->GDPR->activeInHierarchy());

    const auto button = game.host().uiSystem().ScreenRectOf(game.Get("**/GDPR/Panel/Personalised"));
    ASSERT_TRUE(button);
    // The tap goes to a point on the screen and not to the button object, so the button must
    // really be reachable there.
    game.host().uiSystem().Tap(button->centre());
    EXPECT_EQ(game.host().adService().consent(), true);
    EXPECT_EQ(game.shell().timeScale(), 1.0f);
    EXPECT_FALSE(AdsManager::instance->GDPR->activeInHierarchy());
    EXPECT_TRUE(game.TakeErrors().empty());
}

}  // namespace
}  // namespace ashfront
