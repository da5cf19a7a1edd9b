#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "host/ads/AdConsentFile.h"
#include "host/ads/AdOverlay.h"
#include "host/ads/InterstitialPacing.h"
#include "platform/services/AdService.h"

namespace ashfront {

class AppShell;
class ObjectRuntime;

// A local stand-in for an advertising mediation service: no network, the adverts drawn by the
// game's own UI. It remembers the consent answer in its own file, shows nothing until it is
// initialised, keeps the banner as a flag for the renderer, and shows interstitials and
// rewarded videos on its overlay, one advert at a time. As a mediation service does, it paces
// the interstitials the game asks for (InterstitialPacing) and quietly declines the ones a player
// would not put up with; the rewarded videos the player chooses are never held back. Callbacks
// are queued and delivered at the start of the next frame.
class LocalAdService final : public AdService {
public:
    // Instant: an interstitial closes at once and a ready rewarded video completes at once, and
    // every interstitial asked for shows.
    // Manual: the advert stays until the player (or automation) closes or finishes it, and
    // interstitials are paced as a player tolerates them.
    // ManualUnpaced: as Manual, but every interstitial asked for shows, for the tests that need
    // one on screen at once.
    enum class Mode { Instant, Manual, ManualUnpaced };
    enum class Showing { Nothing, Interstitial, RewardedVideo };

    struct Settings {
        Mode mode = Mode::Manual;
        std::filesystem::path consentFile;  // empty: remembered for this run only
        float rewardedVideoSeconds = 5.0f;   // real time, so it runs at a time scale of 0 too
    };
    struct Banner {
        bool shown = false;
        BannerPosition position = BannerPosition::Bottom;
        BannerKind kind = BannerKind::Smart;
    };

    LocalAdService(Settings settings, ObjectRuntime& objects, AppShell& shell);
    // The overlay's buttons call back into this very object.
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    // Called first thing every frame with the real time since the last one: counts it as play
    // when no advert was on screen, delivers the callbacks queued in earlier frames, then runs
    // the rewarded video's countdown.
    void BeginFrame(float unscaledSeconds);

    bool initialised() const { return initialised_; }
    std::optional<bool> consent() const { return consent_; }
    // The banner as the game asked for it.
    const Banner& banner() const { return banner_; }
    // The banner as the screen has it: never over an interstitial or a video.
    Banner bannerOnScreen() const;
    int interstitialsAsked() const { return interstitialsAsked_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedVideosShown() const { return rewardedVideosShown_; }
    Showing showing() const { return showing_; }

    void SetRewardedVideoReady(bool ready) { rewardedVideoReady_ = ready; }
    // Runs `pause` as the app's own pause of a level (the page hidden, the window's focus lost):
    // an interstitial asked for inside it is passed over, for the player did not stop to see
    // one, and would find it in the way on coming back.
    void DuringAppPause(const std::function<void()>& pause);
    // As the overlay's close button does; false when no interstitial is on screen.
    bool CloseInterstitial();
    // Ends the rewarded video on screen, watched to the end or not; false when none is.
    bool FinishRewardedVideo(bool watched);

    // AdService
    bool UserConsentWasSet() const override { return consent_.has_value(); }
    void SetUserConsent(bool personalised) override;
    void Initialize() override;
    void ShowBanner(BannerPosition position, BannerKind kind) override;
    void HideBanner() override { banner_.shown = false; }
    // An ask the pacing declines shows nothing and calls nothing back, as an advert the
    // mediation service had none to fill with.
    void ShowInterstitial(std::function<void()> closed) override;
    bool IsRewardedVideoReady() const override { return initialised_ && rewardedVideoReady_; }
    void ShowRewardedVideo(VideoKind kind, std::function<void(bool completed)> finished) override;

private:
    // The close button of a rewarded video: completed once the countdown has run out.
    void CloseRewardedVideo() { FinishRewardedVideo(secondsLeft_ <= 0.0f); }
    bool Refuse(const char* what);
    void Queue(std::function<void()> callback);

    Settings settings_;
    AppShell& shell_;
    AdConsentFile consentFile_;
    AdOverlay overlay_;
    std::optional<bool> consent_;
    // Only in Manual mode.
    std::optional<InterstitialPacing> pacing_;
    bool initialised_ = false;
    bool rewardedVideoReady_ = true;
    bool appPausing_ = false;
    Banner banner_;
    Showing showing_ = Showing::Nothing;
    int interstitialsAsked_ = 0;
    int interstitialsShown_ = 0;
    int rewardedVideosShown_ = 0;
    float secondsLeft_ = 0.0f;
    std::function<void()> interstitialClosed_;
    std::function<void(bool)> rewardedVideoFinished_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> delivering_;  // reused every frame
};

}  // namespace ashfront
