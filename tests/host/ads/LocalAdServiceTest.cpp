/*
 * Drives the local advert service through a whole host, frame by frame, and checks when adverts
 * show, when their callbacks run and what one run leaves for the next. A test asks for an advert,
 * reads the service's state at once, then steps a frame before reading Answers, because callbacks
 * arrive in a later frame and not inside the request or the closing tap. One fixture closes
 * adverts by hand over a menu scene; another measures the spacing of interstitials in
 * quarter-second frames. The paced and consent tests hand a data folder from one host to the next
 * to play a later run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "host/ads/AdsTestHost.h"
#include "host/automation/AutomationServer.h"
#include "platform/ui/Label.h"

namespace ashfront {
namespace {

using testing::AdsTestHost;
using testing::ScratchFolder;
using Mode = LocalAdService::Mode;
using Showing = LocalAdService::Showing;

// Answers of the callbacks handed to the service, as they arrive.
struct Answers {
    int closed = 0;
    // Empty until an answer arrives, so comparing it with false fails if the callback was not
    // called at all.
    std::optional<bool> finished;
    int finishedCalls = 0;

    // The lambda keeps this object's address, so the Answers must stay where it is until the last
    // frame that could run the callback.
    std::function<void()> OnClosed() {
        return [this] { ++closed; };
    }
    std::function<void(bool)> OnFinished() {
        return [this](bool completed) {
            finished = completed;
            ++finishedCalls;
        };
    }
};

TEST(LocalAdServiceTest, InstantModeAnswersInTheFrameAfterTheRequest) {
    struct Case {
        bool initialise;
        bool ready;
        bool completed;
        int shown;
    };
    // The video completes only with both conditions met. Not ready, or not initialised, still gets
    // an answer in the next frame, but it is false and the shown count stays at 0.
    for (const Case& c : {Case{true, true, true, 1}, Case{true, false, false, 0}, Case{false, true, false, 0}}) {
        AdsTestHost game(Mode::Instant);
        game.Load("Next");
        if (c.initialise) game.ads().Initialize();
        game.ads().SetRewardedVideoReady(c.ready);
        Answers answers;

        game.ads().ShowRewardedVideo(AdService::VideoKind::Rewarded, answers.OnFinished());
        EXPECT_EQ(game.ads().showing(), Showing::Nothing);
        EXPECT_EQ(answers.finishedCalls, 0) << "never inside the request";
        game.Step();
        EXPECT_EQ(answers.finished, c.completed);
        // Three further frames would expose a callback that is kept and run again.
        game.Step(3);
        EXPECT_EQ(answers.finishedCalls, 1);
        EXPECT_EQ(game.ads().rewardedVideosShown(), c.shown);
    }
}

TEST(LocalAdServiceTest, InstantInterstitialClosesAtOnceAndReportsItNextFrame) {
    AdsTestHost game(Mode::Instant);
    game.Load("Next");
    game.ads().Initialize();
    Answers answers;
    game.ads().ShowInterstitial(answers.OnClosed());
    // The count rises and the advert is gone before any frame runs; only the callback waits for
    // the step.
    EXPECT_EQ(game.ads().interstitialsShown(), 1);
    EXPECT_EQ(game.ads().showing(), Showing::Nothing);
    EXPECT_EQ(answers.closed, 0);
    game.Step();
    EXPECT_EQ(answers.closed, 1);
}

// Plays adverts that stay up until something closes them. The unpaced mode lets an interstitial
// show in the first frames, which the paced mode would decline after a first-time consent.
class ManualAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.ads().SetUserConsent(true);  // no consent panel over the menu
        game.Load("Ads");
        game.Step();
        // A fatal failure here skips the test body, so no test goes on to ask an uninitialised
        // service for adverts.
        ASSERT_TRUE(game.ads().initialised());
    }
    const Label& Countdown() { return *game.Get("AdOverlay/RewardedVideo/Countdown").GetComponent<Label>(); }

    AdsTestHost game{Mode::ManualUnpaced};
    Answers answers;
};

TEST_F(ManualAdsTest, InterstitialStaysOverEverythingUntilItsCloseButton) {
    game.ads().ShowInterstitial(answers.OnClosed());
    // 120 frames of a sixtieth make two seconds, in which the interstitial must not close by
    // itself.
    game.Step(120);
    EXPECT_EQ(game.ads().showing(), Showing::Interstitial);
    EXPECT_TRUE(game.Get("AdOverlay/Interstitial").activeInHierarchy());

    // The tap goes to the centre of the button, but the advert lies above it and takes it. The
    // button's own effect is to show the banner, so an unshown banner proves it was not pressed;
    // the last two lines prove that the button does work once the advert is gone.
    const auto blocked = game.TapOn("Menu/UnderButton");
    EXPECT_EQ(blocked.target, &game.Get("AdOverlay/Interstitial"));
    EXPECT_FALSE(game.ads().banner().shown) << "the button under the advert was pressed";

    game.TapOn("AdOverlay/Interstitial/CloseButton");
    EXPECT_EQ(game.ads().showing(), Showing::Nothing);
    EXPECT_FALSE(game.Get("AdOverlay/Interstitial").activeInHierarchy());
    EXPECT_EQ(answers.closed, 0);
    game.Step();
    EXPECT_EQ(answers.closed, 1);

    game.TapOn("Menu/UnderButton");
    EXPECT_TRUE(game.ads().banner().shown);
}

TEST_F(ManualAdsTest, AnInterstitialAskedForInsideTheAppsOwnPauseIsPassedOver) {
    // The request is dropped and not postponed: two frames later there is still no advert, no
    // count and no callback.
    game.ads().DuringAppPause([&] { game.ads().ShowInterstitial(answers.OnClosed()); });
    game.Step(2);
    EXPECT_EQ(game.ads().showing(), Showing::Nothing);
    EXPECT_EQ(game.ads().interstitialsShown(), 0);
    EXPECT_EQ(answers.closed, 0) << "nothing was shown, so nothing closes";

    // A pause that throws still hands the next request back to the player.
    EXPECT_THROW(game.ads().DuringAppPause([] { throw std::runtime_error("a broken pause"); }), std::runtime_error);
    game.ads().ShowInterstitial(answers.OnClosed());
    EXPECT_EQ(game.ads().showing(), Showing::Interstitial);
}

TEST_F(ManualAdsTest, RewardedVideoCountsDownAndCompletesOnlyWhenWatchedToTheEnd) {
    struct Case {
        int framesWatched;
        bool completed;
    };
    // 90 frames are 1.5 seconds, leaving 3.5 of the 5, which the label rounds up to 4. The second
    // case runs one frame past 300, since 300 steps of a float sixtieth need not add up to exactly
    // 5 seconds.
    for (const Case& c : {Case{90, false}, Case{5 * 60 + 1, true}}) {
        // Hides the fixture's member, so each case starts with no answer and cannot pass on the
        // one before it.
        Answers answers;
        game.ads().ShowRewardedVideo(AdService::VideoKind::Rewarded, answers.OnFinished());
        EXPECT_EQ(Countdown().text(), "Reward in 5");
        game.Step(c.framesWatched);
        EXPECT_EQ(Countdown().text(), c.completed ? "Reward earned" : "Reward in 4");
        game.TapOn("AdOverlay/RewardedVideo/CloseButton");
        game.Step();
        EXPECT_EQ(answers.finished, c.completed);
    }
    // The abandoned video counts as shown too.
    EXPECT_EQ(game.ads().rewardedVideosShown(), 2);
}

TEST_F(ManualAdsTest, AutomationEndsOnlyTheAdvertOnScreen) {
    // With nothing on screen both calls report false, and while a video runs the interstitial call
    // must leave it alone.
    EXPECT_FALSE(game.ads().CloseInterstitial());
    EXPECT_FALSE(game.ads().FinishRewardedVideo(true));
    game.ads().ShowRewardedVideo(AdService::VideoKind::Rewarded, answers.OnFinished());
    EXPECT_FALSE(game.ads().CloseInterstitial());
    EXPECT_TRUE(game.ads().FinishRewardedVideo(true));  // however long it has run
    game.Step();
    EXPECT_EQ(answers.finished, true);
}

TEST_F(ManualAdsTest, OneAdvertAtATime) {
    game.ads().ShowInterstitial(answers.OnClosed());
    Answers second;
    game.ads().ShowInterstitial(second.OnClosed());
    // The two refusals differ. A refused video still answers false in the next frame, so its
    // caller is not left waiting, while a refused interstitial calls nothing back, even after the
    // first one closes.
    game.ads().ShowRewardedVideo(AdService::VideoKind::Rewarded, second.OnFinished());
    game.Step();
    EXPECT_EQ(game.ads().interstitialsShown(), 1);
    EXPECT_EQ(game.ads().rewardedVideosShown(), 0);
    EXPECT_EQ(second.finished, false);
    game.ads().CloseInterstitial();
    game.Step();
    EXPECT_EQ(answers.closed, 1);
    EXPECT_EQ(second.closed, 0);
}

TEST_F(ManualAdsTest, TheBannerStepsAsideWhileAnAdvertIsOnScreen) {
    game.ads().ShowBanner(AdService::BannerPosition::Bottom, AdService::BannerKind::Smart);
    // banner() holds what the game asked for and bannerOnScreen() what can be seen now. The second
    // follows the adverts without a frame being run.
    EXPECT_TRUE(game.ads().bannerOnScreen().shown);

    game.ads().ShowInterstitial(answers.OnClosed());
    EXPECT_FALSE(game.ads().bannerOnScreen().shown);
    EXPECT_TRUE(game.ads().banner().shown) << "the game's own request stands";
    game.ads().CloseInterstitial();
    EXPECT_TRUE(game.ads().bannerOnScreen().shown);

    game.ads().ShowRewardedVideo(AdService::VideoKind::Rewarded, answers.OnFinished());
    EXPECT_FALSE(game.ads().bannerOnScreen().shown);
    game.ads().FinishRewardedVideo(true);
    EXPECT_TRUE(game.ads().bannerOnScreen().shown);
}

// The real game's pacing of interstitials, played in frames of a quarter second: exact in
// binary, so the seconds of play add up to exactly what the test says.
class PacedAdsTest : public ::testing::Test {
protected:
    // A run of the game on this device, whose player answered the consent question in an
    // earlier run or answers it in this one.
    void StartRun(bool answeredBefore, Mode mode = Mode::Manual) {
        // This temporary host stores the answer in the data folder and is destroyed at the end of
        // the statement, so the host built next finds it as a later run would. Without it the
        // answer is given inside the run itself, which makes it a first session.
        if (answeredBefore) AdsTestHost(mode, data.path()).ads().SetUserConsent(true);
        game.emplace(mode, data.path());
        if (!answeredBefore) game->ads().SetUserConsent(true);
        game->Load("Next");
        game->ads().Initialize();
    }
    LocalAdService& ads() { return game->ads(); }
    void Play(double seconds) {
        // Play(179.75) runs 719 frames. A length that is no multiple of 0.25 would be rounded up
        // to the next frame.
        for (double played = 0.0; played < seconds; played += 0.25) game->host().RunFrame(0.25f);
    }
    // Asks for an interstitial as the game does: whether one came on screen (closed again at once).
    bool Ask() {
        // The count is compared because the advert is already closed when this returns. If the ask
        // was declined, the close finds nothing to end. The closed callback still needs a later
        // frame.
        const int before = ads().interstitialsShown();
        ads().ShowInterstitial(answers.OnClosed());
        ads().CloseInterstitial();
        return ads().interstitialsShown() > before;
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> warnings;
        // Taking the lines empties the log, so those below warning level are dropped as well.
        for (const auto& line : game->host().shellService().TakeLogLines())
            if (line.level >= LogLevel::Warning) warnings.push_back(line.text);
        return warnings;
    }

    // Declared before the host so that it is destroyed after it.
    ScratchFolder data = ScratchFolder::ForCurrentTest("ad-pacing");
    std::optional<AdsTestHost> game;
    Answers answers;
};

TEST_F(PacedAdsTest, AFirstSessionShowsNoInterstitialForThreeMinutesAndDeclinesQuietly) {
    StartRun(/*answeredBefore=*/false);
    EXPECT_FALSE(Ask());
    // The limit is 180 seconds of play and includes its end: an ask at 179.75 is declined, and one
    // frame later it is granted.
    Play(179.75);
    EXPECT_FALSE(Ask());
    EXPECT_EQ(answers.closed, 0) << "an ask declined calls nothing back";
    EXPECT_TRUE(Warnings().empty()) << "declining is no fault";
    Play(0.25);
    EXPECT_TRUE(Ask());
    Play(0.25);
    EXPECT_EQ(answers.closed, 1);

    AutomationServer automation(game->host());
    const auto answer = nlohmann::json::parse(automation.Answer("ads").value());
    // Declined asks are counted as asked: two declined and one shown make 3 and 1.
    EXPECT_EQ(answer["interstitialsAsked"], 3) << answer;
    EXPECT_EQ(answer["interstitials"], 1) << answer;
}

TEST_F(PacedAdsTest, ALaterSessionShowsOneAtOnceThenAtMostOneInNinetySecondsOfPlay) {
    StartRun(/*answeredBefore=*/true);
    EXPECT_TRUE(Ask());
    Play(89.75);
    EXPECT_FALSE(Ask());
    Play(0.25);
    EXPECT_TRUE(Ask());
    // Declined at 30 seconds after the last advert, then granted 60 later. Had the declined ask
    // restarted the spacing, only 60 of the 90 seconds would have passed.
    Play(30.0);
    EXPECT_FALSE(Ask());
    Play(60.0);
    EXPECT_TRUE(Ask()) << "an ask declined does not start the spacing again";
    EXPECT_EQ(ads().interstitialsAsked(), 5);
    EXPECT_EQ(ads().interstitialsShown(), 3);
}

TEST_F(PacedAdsTest, TimeUnderAnAdvertIsNotPlay) {
    StartRun(/*answeredBefore=*/true);
    ads().ShowInterstitial(answers.OnClosed());
    Play(200.0);
    ads().CloseInterstitial();
    // Only 60 + 29.75 = 89.75 seconds count here; the 400 under the two adverts do not. The last
    // quarter second completes the 90, which also shows that a rewarded video does not restart the
    // spacing.
    Play(60.0);
    ads().ShowRewardedVideo(AdService::VideoKind::Rewarded, answers.OnFinished());
    Play(200.0);
    ads().FinishRewardedVideo(true);
    Play(29.75);
    EXPECT_FALSE(Ask());
    Play(0.25);
    EXPECT_TRUE(Ask());
}

TEST_F(PacedAdsTest, RewardedVideosAreNeverHeldBack) {
    StartRun(/*answeredBefore=*/false);
    for (int video = 0; video < 2; ++video) {
        ads().ShowRewardedVideo(AdService::VideoKind::Rewarded, answers.OnFinished());
        EXPECT_EQ(ads().showing(), Showing::RewardedVideo) << "video " << video;
        // Ending the video before a frame runs leaves no time under it, so the 180 seconds that
        // follow are all play and just use up the opening grace.
        ads().FinishRewardedVideo(true);
        // The first in the opening grace, the second just after an interstitial.
        Play(180.0);
        ASSERT_TRUE(Ask());
    }
    EXPECT_EQ(ads().rewardedVideosShown(), 2);
}

TEST_F(PacedAdsTest, InstantAndUnpacedModesShowEveryAsk) {
    for (const Mode mode : {Mode::Instant, Mode::ManualUnpaced}) {
        // The old host goes first, then its folder with the stored consent, so that the second
        // mode also begins as a first session.
        game.reset();
        std::filesystem::remove_all(data.path());
        StartRun(/*answeredBefore=*/false, mode);
        for (int ask = 0; ask < 3; ++ask) EXPECT_TRUE(Ask()) << "ask " << ask;
        EXPECT_EQ(ads().interstitialsAsked(), 3);
    }
}

TEST(LocalAdServiceTest, NothingShowsBeforeInitialisation) {
    AdsTestHost game(Mode::Manual);
    game.Load("Next");
    Answers answers;
    game.ads().ShowBanner(AdService::BannerPosition::Bottom, AdService::BannerKind::Smart);
    game.ads().ShowInterstitial(answers.OnClosed());
    game.Step(3);
    // Even the banner request itself is not kept, unlike one made under an advert, which stands
    // and returns later.
    EXPECT_FALSE(game.ads().banner().shown);
    EXPECT_EQ(game.ads().showing(), Showing::Nothing);
    EXPECT_EQ(answers.closed, 0);
    EXPECT_FALSE(game.ads().IsRewardedVideoReady());
    EXPECT_TRUE(game.Logged(LogLevel::Warning, "No interstitial: the advert service is not initialised"));
}

TEST(AdConsentTest, TheAnswerIsRememberedInItsOwnFileForTheNextRun) {
    ScratchFolder data("ad-consent");
    {
        AdsTestHost first(Mode::Manual, data.path());
        EXPECT_FALSE(first.ads().UserConsentWasSet());
        // A refusal is an answer too: it is stored like a consent and keeps the next run from
        // asking again.
        first.ads().SetUserConsent(false);
    }
    std::ifstream file(data.path() / "ads-consent.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{\"personalised\":false}\n");

    AdsTestHost next(Mode::Manual, data.path());
    EXPECT_EQ(next.ads().consent(), false);
}

TEST(AdConsentTest, AnUnreadableFileAsksAgain) {
    ScratchFolder data("ad-consent-bad");
    std::filesystem::create_directories(data.path());
    // Cut off in the middle of the JSON. The stream is a temporary, so the text is on disk before
    // the host below starts.
    std::ofstream(data.path() / "ads-consent.json") << "{\"personalised\": ";
    AdsTestHost game(Mode::Manual, data.path());
    EXPECT_FALSE(game.ads().UserConsentWasSet());
    game.ads().SetUserConsent(true);
    // The first host is still alive here, so the new answer must have replaced the broken file
    // when it was given and not at shutdown.
    AdsTestHost next(Mode::Manual, data.path());
    EXPECT_EQ(next.ads().consent(), true);
}

}  // namespace
}  // namespace ashfront
