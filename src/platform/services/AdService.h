#pragma once

#include <functional>

namespace ashfront {

// The advertising mediation service: the player's consent, the banner, interstitials and
// rewarded videos. Every callback arrives on the main thread, in a frame after the one that
// asked, never inside the request itself.
class AdService {
public:
    enum class BannerPosition { Bottom, Top };
    enum class BannerKind { Smart, Standard };  // a smart banner adapts to the screen width
    // Whether the player is told a reward waits at the end of the video.
    enum class VideoKind { Rewarded, NoReward };

    virtual ~AdService() = default;

    // The answer is remembered across runs once recorded.
    virtual bool UserConsentWasSet() const = 0;
    // True: personalised adverts allowed.
    virtual void SetUserConsent(bool personalised) = 0;
    // Once consent is known, before any advert is asked for; adverts asked for earlier are not
    // shown.
    virtual void Initialize() = 0;

    virtual void ShowBanner(BannerPosition position, BannerKind kind) = 0;
    virtual void HideBanner() = 0;

    // `closed` runs once the player has closed the advert; not at all when none was shown, as
    // when the service declines the ask because the player has had one lately, so nothing may
    // wait for it.
    virtual void ShowInterstitial(std::function<void()> closed) = 0;

    virtual bool IsRewardedVideoReady() const = 0;
    // `finished` runs exactly once: true only when the player watched to the end, false when the
    // video was closed early or could not be shown.
    virtual void ShowRewardedVideo(VideoKind kind, std::function<void(bool completed)> finished) = 0;
};

}  // namespace ashfront
