/*
 * Builds a temporary label under a balance label, moves and fades it every frame, and destroys it
 * when its time is up. Launch copies the balance's look and sets the start; Update then advances
 * the elapsed time, from which both position and alpha are worked out afresh, so no error builds
 * up between frames.
 */
#include "platform/ui/RewardFlight.h"

#include <algorithm>
#include <string>

#include "platform/objects/GameObject.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

namespace {

// Wide enough for any sum a payment writes, at the balance's own height.
constexpr float kWidth = 240.0f;

}  // namespace

RewardFlight& RewardFlight::Launch(Label& balance, std::string_view text, Vector2 start) {
    GameObject& target = balance.gameObject();
    GameObject& flying = balance.host().objects().CreateObject("RewardFlight", &target);
    flying.SetLayer(target.layer());
    // The default anchors and pivot, all at one half, are kept: they make anchoredPosition an
    // offset from the balance's centre.
    auto& rect = flying.AddComponent<RectTransform>();
    const RectTransform* balanceRect = target.GetComponent<RectTransform>();
    rect.sizeDelta = {kWidth, balanceRect ? balanceRect->sizeDelta.y : 48.0f};
    auto& label = flying.AddComponent<Label>();
    label.SetText(text);
    label.font = balance.font;
    label.fontSize = balance.fontSize;
    label.bestFit = balance.bestFit;
    label.alignment = Label::Alignment::MiddleCenter;
    label.color = balance.color;
    auto& flight = flying.AddComponent<RewardFlight>();
    flight.start_ = start;
    flight.color_ = balance.color;
    // Placed at once, or the label would sit on the balance itself until its first Update.
    flight.Place();
    return flight;
}

Vector2 RewardFlight::offset() const {
    const float t = std::clamp(progress(), 0.0f, 1.0f);
    // Quick off the mark and gentle at the end, so the eye follows it into the balance.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through, t is 0.5 and eased is 0.75, so a start of (0, -200) has shrunk to (0, -50).
    return start_ * (1.0f - eased);
}

void RewardFlight::Update() {
    elapsed_ += host().frames().unscaledDeltaTime();
    if (elapsed_ >= kSeconds) {
        host().objects().Destroy(gameObject());
        return;
    }
    Place();
}

void RewardFlight::Place() {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->anchoredPosition = offset();
    if (auto* label = gameObject().GetComponent<Label>()) {
        const float fadeFrom = 1.0f - kFadeShare;
        // The fade begins at progress 0.6; at 0.8, left is 0.2 / 0.4, or half the alpha.
        const float left = std::clamp((1.0f - progress()) / kFadeShare, 0.0f, 1.0f);
        // Scaled from the alpha saved at launch, since scaling the label's current one would
        // compound the fade each frame.
        label->color.a = color_.a * (progress() < fadeFrom ? 1.0f : left);
    }
}

}  // namespace ashfront
