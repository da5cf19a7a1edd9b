/*
 * Puts the host's advertising service at the game's disposal: consent first, then banners,
 * interstitials and rewarded videos. Start stops game time, and a remembered answer and a fresh
 * one from the panel both lead to InitialiseAndResume, which starts the service and lets time run
 * again. A rewarded video carries its reward through currentRewardType: ShowRewardedVideo stores
 * it, and onRewardedVideoFinished reads it when the service reports back and pays out.
 */
#include "promo/AdsManager.h"

#include "platform/kits/LevelHooks.h"
#include "platform/kits/PlayerBody.h"
#include "platform/kits/ShooterKit.h"

#include "platform/services/AdService.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "progress/GameEconomy.h"

namespace ashfront {

void AdsManager::Reflect(TypeBuilder<AdsManager>& type) {
    type.Field("rewardAmount", &AdsManager::rewardAmount)
        .Field("dontShowBannerInGamePlay", &AdsManager::dontShowBannerInGamePlay)
        .Field("currentRewardType", &AdsManager::currentRewardType)
        .Field("GDPR", &AdsManager::GDPR)
        .Method("Personal", &AdsManager::Personal)
        .Method("Random", &AdsManager::Random)
        .Method("ShowBanner", &AdsManager::ShowBanner)
        .Method("HideBanner", &AdsManager::HideBanner)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial);
}

void AdsManager::Awake() { ClaimLongLivedInstance(*this); }

void AdsManager::Start() {
    // Nothing that runs on game time moves until consent is known.
    host().shell().SetTimeScale(0.0f);
    // With an answer on record, time stops and resumes within this one call; otherwise it stays at
    // 0 until a panel button reaches AnswerConsent.
    if (host().ads().UserConsentWasSet()) InitialiseAndResume();
    else GDPR->SetActive(true);
}

void AdsManager::AnswerConsent(bool personalised) {
    // Handed over before Initialize, so the service starts with the player's choice already set.
    host().ads().SetUserConsent(personalised);
    InitialiseAndResume();
}

void AdsManager::InitialiseAndResume() {
    host().ads().Initialize();
    host().shell().SetTimeScale(1.0f);
    GDPR->SetActive(false);
}

void AdsManager::ShowBanner() { host().ads().ShowBanner(AdService::BannerPosition::Bottom, AdService::BannerKind::Smart); }

void AdsManager::HideBanner() { host().ads().HideBanner(); }

void AdsManager::ShowInterstitial() {
    // The advert can outlive this component, so the callback holds a Ref and tests it instead of
    // capturing a bare pointer.
    host().ads().ShowInterstitial([self = Ref<AdsManager>(*this)] {
        if (self) self->InterstitialClosed();
    });
}

void AdsManager::InterstitialClosed() { host().shell().Log("Interstitial closed -> Resume Game "); }

void AdsManager::ShowRewardedVideo(RewardType rType) {
    // The finish callback brings only a bool, so the reward type has to be kept here for it.
    currentRewardType = rType;
    if (!host().ads().IsRewardedVideoReady()) return;
    // Only a video that pays something promises the player a reward.
    const bool pays = rType == RewardType::HealthPack || rType == RewardType::Cash || rType == RewardType::Medal;
    const auto kind = pays ? AdService::VideoKind::Rewarded : AdService::VideoKind::NoReward;
    host().ads().ShowRewardedVideo(kind, [self = Ref<AdsManager>(*this)](bool completed) {
        if (self) self->onRewardedVideoFinished(completed);
    });
}

bool AdsManager::CheckRewardedVideoAvaliable() const { return host().ads().IsRewardedVideoReady(); }

void AdsManager::onRewardedVideoFinished(bool completed) {
    if (!completed) return;
    switch (currentRewardType) {
        case RewardType::HealthPack: PayHealthPack(); break;
        case RewardType::Cash: PayCash(); break;
        case RewardType::Medal: PayMedals(); break;
        // These are the types ShowRewardedVideo requests as NoReward; a new paying type must be
        // added in both places.
        case RewardType::NoReward:
        case RewardType::Free:
        case RewardType::Gun:
        case RewardType::Level: break;
    }
}

// Cash and medals share the one rewardAmount, 25 by default.
void AdsManager::PayCash() { GameEconomy::instance->AddCash(rewardAmount); }

void AdsManager::PayMedals() { GameEconomy::instance->AddMedal(rewardAmount); }

void AdsManager::PayHealthPack() {
    GameObject* player = ShooterKit::FindPlayer(host().objects());
    PlayerBody* body = player ? ShooterKit::Body(*player) : nullptr;
    if (!body) {
        host().shell().Error("The rewarded health pack finds no \"FPS Player\" under \"Player\"");
        return;
    }
    body->Heal(kRewardedHitPoints, false);
    // The heal stands even in a level without hooks.
    if (LevelHooks* level = LevelHooks::Find(host().objects())) level->HealthPackRewarded();
}

}  // namespace ashfront
