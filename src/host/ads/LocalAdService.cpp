/*
 * Runs the adverts as a small state machine: showing_ names the advert on screen, the Show methods
 * set it once their checks pass, and CloseInterstitial and FinishRewardedVideo set it back to
 * Nothing. The overlay's buttons and Instant mode end an advert through those same two methods.
 * Outcomes are not reported on the spot but put in queued_, which BeginFrame empties, so a caller
 * has returned from its Show call before it hears the result.
 */
#include "host/ads/LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/objects/FaultGuard.h"
#include "platform/services/AppShell.h"

namespace ashfront {

namespace {

// Rounds up, so a second that has begun still counts: 4.2 shows as 5, and 0 appears only when no
// time is left, the same moment from which closing counts as completed.
int WholeSecondsLeft(float seconds) { return static_cast<int>(std::ceil(seconds)); }

}  // namespace

// Members initialise in the order the header declares them: settings_ before consentFile_, which
// reads its path, and consentFile_ before consent_, which is loaded from it. Keep that order when
// adding members.
LocalAdService::LocalAdService(Settings settings, ObjectRuntime& objects, AppShell& shell)
    : settings_(std::move(settings)),
      shell_(shell),
      consentFile_(settings_.consentFile, shell),
      overlay_(objects, {[this] { CloseInterstitial(); }, [this] { CloseRewardedVideo(); }}),
      consent_(consentFile_.Load()) {
    // No stored answer means the consent question comes in this run: the player's first session.
    if (settings_.mode == Mode::Manual) pacing_.emplace(!consent_.has_value());
}

void LocalAdService::BeginFrame(float unscaledSeconds) {
    // The frame that ends now ran in the state the last one left.
    if (pacing_ && showing_ == Showing::Nothing) pacing_->CountPlay(unscaledSeconds);

    // Whatever these callbacks ask for in turn is answered in the frame after this one.
    delivering_.swap(queued_);
    // The loop walks its own list, so a callback that queues another grows queued_ without
    // disturbing the iteration.
    for (const auto& callback : delivering_) RunGuarded(shell_, "An advert callback", callback);
    delivering_.clear();

    if (showing_ == Showing::RewardedVideo && secondsLeft_ > 0.0f) {
        // Stops at exactly 0: with 0.01 left, a frame of 0.016 gives 0 and not a negative rest.
        // The video then stays up until something closes it.
        secondsLeft_ = std::max(0.0f, secondsLeft_ - unscaledSeconds);
        overlay_.SetSecondsLeft(WholeSecondsLeft(secondsLeft_));
    }
}

void LocalAdService::Queue(std::function<void()> callback) { queued_.push_back(std::move(callback)); }

// The pacing was settled in the constructor, so an answer given now does not end the first
// session's grace in this run.
void LocalAdService::SetUserConsent(bool personalised) {
    consent_ = personalised;
    consentFile_.Save(personalised);
}

void LocalAdService::Initialize() {
    if (initialised_) return;
    initialised_ = true;
    const char* personalised = !consent_ ? "not asked" : *consent_ ? "yes" : "no";
    shell_.Log(std::string("Advert service initialised (personalised adverts: ") + personalised + ")");
}

void LocalAdService::ShowBanner(BannerPosition position, BannerKind kind) {
    if (!initialised_) {
        shell_.Warn("No banner: the advert service is not initialised");
        return;
    }
    banner_ = {true, position, kind};
}

bool LocalAdService::Refuse(const char* what) {
    if (!initialised_) {
        shell_.Warn(std::string("No ") + what + ": the advert service is not initialised");
        return true;
    }
    if (showing_ != Showing::Nothing) {
        shell_.Warn(std::string("No ") + what + ": another advert is on screen");
        return true;
    }
    return false;
}

LocalAdService::Banner LocalAdService::bannerOnScreen() const {
    Banner onScreen = banner_;
    // Only the copy is switched off. banner_ keeps the request, so the banner returns by itself
    // when the advert closes.
    onScreen.shown = banner_.shown && showing_ == Showing::Nothing;
    return onScreen;
}

void LocalAdService::DuringAppPause(const std::function<void()>& pause) {
    // Whatever the pause does, even throw, the next interstitial asked for is the player's again.
    struct Restore {
        bool& flag;
        bool before;
        // Puts back the former value rather than false, so a nested call leaves the flag set until
        // the outer one ends.
        ~Restore() { flag = before; }
    } restore{appPausing_, std::exchange(appPausing_, true)};
    pause();
}

void LocalAdService::ShowInterstitial(std::function<void()> closed) {
    // Counted ahead of every check, so the difference from interstitialsShown_ is the number of
    // asks passed over, for whatever reason.
    ++interstitialsAsked_;
    if (appPausing_) {
        shell_.Log("No interstitial: the game paused itself, not the player");
        return;
    }
    if (Refuse("interstitial")) return;
    if (pacing_) {
        // Asked last, so an ask turned down above does not use up the spacing. Shown at 200
        // seconds of play, the next is allowed at 290; an ask at 250 is declined and leaves that
        // limit where it was.
        if (!pacing_->Allows()) return;
        pacing_->Shown();
    }
    ++interstitialsShown_;
    showing_ = Showing::Interstitial;
    interstitialClosed_ = std::move(closed);
    overlay_.ShowInterstitial();
    // Must come after the state and the callback are set, as CloseInterstitial relies on both.
    if (settings_.mode == Mode::Instant) CloseInterstitial();
}

bool LocalAdService::CloseInterstitial() {
    if (showing_ != Showing::Interstitial) return false;
    showing_ = Showing::Nothing;
    overlay_.Hide();
    if (interstitialClosed_) Queue(std::exchange(interstitialClosed_, nullptr));
    return true;
}

void LocalAdService::ShowRewardedVideo(VideoKind kind, std::function<void(bool completed)> finished) {
    bool refused = Refuse("rewarded video");
    if (!refused && !rewardedVideoReady_) {
        shell_.Warn("No rewarded video: none is ready");
        refused = true;
    }
    if (refused) {
        // The caller still hears back, once, that nothing was watched.
        if (finished) Queue([finished = std::move(finished)] { finished(false); });
        return;
    }
    ++rewardedVideosShown_;
    showing_ = Showing::RewardedVideo;
    rewardedVideoFinished_ = std::move(finished);
    secondsLeft_ = settings_.rewardedVideoSeconds;
    overlay_.ShowRewardedVideo(kind, WholeSecondsLeft(secondsLeft_));
    // Passes true outright, because secondsLeft_ still holds the full length here and the close
    // button's test would call the video unfinished.
    if (settings_.mode == Mode::Instant) FinishRewardedVideo(true);
}

bool LocalAdService::FinishRewardedVideo(bool watched) {
    if (showing_ != Showing::RewardedVideo) return false;
    showing_ = Showing::Nothing;
    overlay_.Hide();
    // Taking the callback out of the member means one video reports its outcome once.
    if (auto finished = std::exchange(rewardedVideoFinished_, nullptr))
        Queue([finished = std::move(finished), watched] { finished(watched); });
    return true;
}

}  // namespace ashfront
