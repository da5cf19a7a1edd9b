/*
 * Puts one strip of text across the top of the screen and hides it when its time runs out. Show
 * builds the object tree if either reference is empty, then restarts the countdown; Advance lowers
 * it and deactivates the root, which stays built for the next Show.
 */
#include "host/SaveNotice.h"

#include "platform/objects/GameObject.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

void SaveNotice::Build() {
    // If only the label was lost, the old root still stands and has to go first, or two strips
    // would exist.
    if (root_) objects_.Destroy(*root_);
    GameObject& root = objects_.CreateObject("SaveNotice", nullptr);
    objects_.KeepAlive(root);
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    root.AddComponent<RectTransform>();
    root_ = Ref<GameObject>(root);

    GameObject& strip = objects_.CreateObject("Strip", &root);
    auto& rect = strip.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -8.0f};
    rect.sizeDelta = {-40.0f, 44.0f};
    auto& backdrop = strip.AddComponent<Image>();
    // Dark enough that the header under it does not show through the words.
    backdrop.color = {0.02f, 0.02f, 0.03f, 0.9f};
    // A notice must not swallow the tap meant for what lies under it.
    backdrop.raycastTarget = false;

    GameObject& line = objects_.CreateObject("Text", &strip);
    auto& lineRect = line.AddComponent<RectTransform>();
    lineRect.anchorMin = {0.0f, 0.0f};
    lineRect.anchorMax = {1.0f, 1.0f};
    lineRect.sizeDelta = {0.0f, 0.0f};
    auto& label = line.AddComponent<Label>();
    label.fontSize = 24;
    label.color = {1.0f, 0.85f, 0.45f, 1.0f};
    label.raycastTarget = false;
    text_ = Ref<Label>(label);
}

void SaveNotice::Show(std::string_view text) {
    if (!root_ || !text_) Build();
    text_->SetText(text);
    root_->SetActive(true);
    secondsLeft_ = kSecondsShown;
}

void SaveNotice::Advance(float seconds) {
    // At zero or below nothing is left to hide, so the root is deactivated once, on the step that
    // crosses zero.
    if (secondsLeft_ <= 0.0f) return;
    secondsLeft_ -= seconds;
    if (secondsLeft_ <= 0.0f && root_) root_->SetActive(false);
}

}  // namespace ashfront
