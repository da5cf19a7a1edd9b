#pragma once

#include <cstdint>
#include <functional>

#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"
#include "promo/RewardType.h"

namespace ashfront {

// The game's one way to the advertising service. On the first run it asks for consent behind
// the GDPR panel with the game frozen; afterwards the service remembers the answer. Other code
// decides when adverts run; this only asks for them, and pays what a watched video earns.
class AdsManager : public Behaviour, public SingleInstance<AdsManager> {
public:
    // What a watched health-pack video heals.
    static constexpr float kRewardedHitPoints = 200.0f;

    std::int32_t rewardAmount = 25;
    bool dontShowBannerInGamePlay = false;
    RewardType currentRewardType = RewardType::Free;
    Ref<GameObject> GDPR;

    void Awake() override;
    void Start() override;

    // The consent panel's buttons.
    void Personal() { AnswerConsent(true); }
    void Random() { AnswerConsent(false); }

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo(RewardType rType);
    bool CheckRewardedVideoAvaliable() const;
    void onRewardedVideoFinished(bool completed);

    static void Reflect(TypeBuilder<AdsManager>& type);

private:
    void AnswerConsent(bool personalised);
    void InitialiseAndResume();
    void InterstitialClosed();
    void PayCash();
    void PayMedals();
    void PayHealthPack();
};

}  // namespace ashfront
