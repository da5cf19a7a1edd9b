/*
 * Keeps two full-screen panels under one root canvas and shows an advert by activating one and
 * deactivating the other. Both Show methods go through EnsureBuilt first, so the references they
 * use afterwards are live, while SetSecondsLeft and Hide build nothing and test the references
 * instead. The close buttons only run the handlers given to the constructor; the panel goes down
 * when the owner calls Hide. The countdown label is rewritten only when the number differs from
 * secondsShown_.
 */
#include "host/ads/AdOverlay.h"

#include <charconv>
#include <string_view>

#include "platform/objects/GameObject.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

namespace {

// Anchors at opposite corners and a zero size delta make the object as large as its parent at
// every screen size.
RectTransform& Stretch(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

Label& AddText(ObjectRuntime& objects, GameObject& parent, const char* name, const char* text, int fontSize,
               Vector2 position) {
    GameObject& object = objects.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = {1000.0f, 120.0f};
    auto& label = object.AddComponent<Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    return label;
}

}  // namespace

void AdOverlay::Build() {
    GameObject& root = objects_.CreateObject("AdOverlay", nullptr);
    objects_.KeepAlive(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = kSortOrder;
    root.AddComponent<RectTransform>();
    // Remembered so that EnsureBuilt can clear away what is left of this tree before it builds
    // another.
    root_ = Ref<GameObject>(root);

    interstitial_ = Ref<GameObject>(BuildPanel(root, "Interstitial", kCloseInterstitial, closeHandlers_.interstitial));
    GameObject& rewarded = BuildPanel(root, "RewardedVideo", kCloseRewardedVideo, closeHandlers_.rewardedVideo);
    rewardedVideo_ = Ref<GameObject>(rewarded);
    // Depends on BuildPanel making a child named "Title" that carries a Label; rename it there and
    // this lookup must follow.
    videoTitle_ = Ref<Label>(*rewarded.FindChild("Title")->GetComponent<Label>());
    countdown_ = Ref<Label>(AddText(objects_, rewarded, "Countdown", "", 40, {0.0f, -80.0f}));
    secondsShown_ = -1;
}

GameObject& AdOverlay::BuildPanel(GameObject& root, const char* name, const char* closeHandler,
                                  const std::function<void()>& close) {
    GameObject& panel = objects_.CreateObject(name, &root);
    // Inactive from the start, so building alone puts nothing on screen; a Show method activates
    // the panel once its contents are right.
    panel.SetActive(false);
    Stretch(panel);
    // The backdrop takes the taps meant for whatever lies under the advert.
    panel.AddComponent<Image>().color = {0.04f, 0.04f, 0.06f, 0.97f};
    AddText(objects_, panel, "Title", "Advertisement", 72, {0.0f, 60.0f});

    GameObject& closeButton = objects_.CreateObject("CloseButton", &panel);
    auto& rect = closeButton.AddComponent<RectTransform>();
    // Anchors and pivot share the parent's (1, 1) corner, so the negative offset keeps a margin of
    // 24 units on both axes at any screen size.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 1.0f};
    rect.anchoredPosition = {-24.0f, -24.0f};
    // Wide and tall enough for a finger on a phone either way up (53 CSS pixels at 390 x 844).
    rect.sizeDelta = {176.0f, 88.0f};
    auto& face = closeButton.AddComponent<Image>();
    face.color = {0.85f, 0.85f, 0.85f, 1.0f};
    auto& button = closeButton.AddComponent<Button>();
    button.targetGraphic = Ref<Image>(face);
    button.AddListener(closeHandler, close);
    GameObject& caption = objects_.CreateObject("Text", &closeButton);
    Stretch(caption);
    auto& label = caption.AddComponent<Label>();
    label.SetText("Close");
    label.fontSize = 32;
    label.color = {0.1f, 0.1f, 0.1f, 1.0f};
    return panel;
}

void AdOverlay::EnsureBuilt() {
    // Losing one of the four is enough to rebuild everything. The old root goes first, or its
    // remains would stay beside the new overlay.
    if (interstitial_ && rewardedVideo_ && videoTitle_ && countdown_) return;
    if (root_) objects_.Destroy(*root_);
    Build();
}

void AdOverlay::ShowInterstitial() {
    EnsureBuilt();
    rewardedVideo_->SetActive(false);
    interstitial_->SetActive(true);
}

void AdOverlay::ShowRewardedVideo(AdService::VideoKind kind, int secondsLeft) {
    EnsureBuilt();
    interstitial_->SetActive(false);
    videoKind_ = kind;
    videoTitle_->SetText(kind == AdService::VideoKind::Rewarded ? "Rewarded video" : "Advertisement");
    // Forgetting the number forces a rewrite. If a rewarded video was closed at 5 and one of the
    // other kind starts at 5, the label would otherwise still read "Reward in 5". The kind must be
    // set before the call below, which picks its words by it.
    secondsShown_ = -1;
    SetSecondsLeft(secondsLeft);
    rewardedVideo_->SetActive(true);
}

void AdOverlay::SetSecondsLeft(int secondsLeft) {
    // A caller that reports every frame passes the same whole number many times over, and only a
    // change reaches the label.
    if (!countdown_ || secondsLeft == secondsShown_) return;
    secondsShown_ = secondsLeft;
    const bool rewarded = videoKind_ == AdService::VideoKind::Rewarded;
    if (secondsLeft <= 0) {
        countdown_->SetText(rewarded ? "Reward earned" : "Video over");
        return;
    }
    // Formatted in place: the countdown ticks inside frames, which allocate nothing.
    const std::string_view prefix = rewarded ? "Reward in " : "Video ends in ";
    // The longer prefix takes 14 characters and a positive int at most 10 digits, so 32 is enough.
    // No terminator is written because the view carries the length: 7 gives "Reward in 7", 11
    // characters.
    char text[32];
    prefix.copy(text, prefix.size());
    const auto end = std::to_chars(text + prefix.size(), text + sizeof text, secondsLeft).ptr;
    countdown_->SetText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Panels that were not built yet, or are gone, are skipped, so this may be called before any
// advert has shown.
void AdOverlay::Hide() {
    if (interstitial_) interstitial_->SetActive(false);
    if (rewardedVideo_) rewardedVideo_->SetActive(false);
}

}  // namespace ashfront
