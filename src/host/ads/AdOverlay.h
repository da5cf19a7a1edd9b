#pragma once

#include <functional>

#include "platform/objects/Ref.h"
#include "platform/services/AdService.h"

namespace ashfront {

class GameObject;
class Label;
class ObjectRuntime;

// What the player sees of an advert: a kept-alive canvas above every other one, holding a
// full-screen interstitial with a close button and a rewarded video with its countdown. While
// either is up it takes every tap, so nothing under it can be pressed. Built at its first use,
// and again should anything have destroyed it.
class AdOverlay {
public:
    static constexpr int kSortOrder = 1000;
    // The click handlers of the two close buttons.
    static constexpr const char* kCloseInterstitial = "AdService.CloseInterstitial";
    static constexpr const char* kCloseRewardedVideo = "AdService.CloseRewardedVideo";

    struct CloseHandlers {
        std::function<void()> interstitial;
        std::function<void()> rewardedVideo;
    };

    AdOverlay(ObjectRuntime& objects, CloseHandlers closeHandlers)
        : objects_(objects), closeHandlers_(std::move(closeHandlers)) {}

    void ShowInterstitial();
    void ShowRewardedVideo(AdService::VideoKind kind, int secondsLeft);
    // 0 tells the player the video is over, and the reward earned when it pays one.
    void SetSecondsLeft(int secondsLeft);
    void Hide();

private:
    void EnsureBuilt();
    void Build();
    // A hidden full-screen panel titled "Advertisement", with its close button.
    GameObject& BuildPanel(GameObject& root, const char* name, const char* closeHandler, const std::function<void()>& close);

    ObjectRuntime& objects_;
    CloseHandlers closeHandlers_;
    Ref<GameObject> root_;
    Ref<GameObject> interstitial_;
    Ref<GameObject> rewardedVideo_;
    Ref<Label> videoTitle_;
    Ref<Label> countdown_;
    AdService::VideoKind videoKind_ = AdService::VideoKind::Rewarded;
    int secondsShown_ = -1;
};

}  // namespace ashfront
