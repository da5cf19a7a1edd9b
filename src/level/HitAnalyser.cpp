/*
 * Runs a hit read-out off one countdown. OnSetHit fills the labels and restarts the count, Update
 * runs it down and fades its last stretch, and DeactiveObj ends it at once, from here or from
 * outside.
 */
#include "level/HitAnalyser.h"

#include <algorithm>

#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/ui/Graphic.h"

namespace ashfront {

void HitAnalyser::Update() {
    if (secondsLeft_ <= 0.0f) return;
    secondsLeft_ -= host().frames().deltaTime();
    // The share passes 1 until kFadeSeconds remain and is capped there; with 0.2 s left it is 0.2
    // / 0.4, half the authored opacity.
    if (secondsLeft_ <= 0.0f)
        DeactiveObj();
    else
        SetOpacity(std::min(1.0f, secondsLeft_ / kFadeSeconds));
}

void HitAnalyser::OnSetHit(const std::string& HitPoint, int score) {
    hitPointName->SetText(HitPoint);
    scoreValue->SetText(std::to_string(score));
    Obj->SetActive(true);
    // A new hit shows for the whole time again.
    secondsLeft_ = showSeconds;
    SetOpacity(1.0f);
}

void HitAnalyser::DeactiveObj() {
    secondsLeft_ = 0.0f;
    Obj->SetActive(false);
    SetOpacity(1.0f);
}

void HitAnalyser::SetOpacity(float share) {
    Graphic* const parts[] = {Obj ? Obj->GetComponent<Graphic>() : nullptr, hitPointName.get(), scoreValue.get()};
    for (std::size_t i = 0; i < authoredAlpha_.size(); ++i) {
        if (!parts[i]) continue;
        // Only the first call reads the colours, before anything has scaled them. Later calls
        // scale these stored values, since scaling the current alpha would compound the fade frame
        // by frame.
        if (!alphaRead_) authoredAlpha_[i] = parts[i]->color.a;
        parts[i]->color.a = authoredAlpha_[i] * share;
    }
    alphaRead_ = true;
}

void HitAnalyser::Reflect(TypeBuilder<HitAnalyser>& type) {
    type.Field("Obj", &HitAnalyser::Obj)
        .Field("hitPointName", &HitAnalyser::hitPointName)
        .Field("scoreValue", &HitAnalyser::scoreValue)
        .Field("showSeconds", &HitAnalyser::showSeconds)
        .Method("DeactiveObj", &HitAnalyser::DeactiveObj);
}

}  // namespace ashfront
