#include "level/HitAnalyser.h"

#include "platform/FrameDriver.h"
#include "platform/Host.h"

namespace ashfront {

void HitAnalyser::Update() {
    if (secondsLeft_ <= 0.0f) return;
    secondsLeft_ -= host().frames().deltaTime();
    if (secondsLeft_ <= 0.0f) DeactiveObj();
}

void HitAnalyser::OnSetHit(const std::string& HitPoint, int score) {
    hitPointName->SetText(HitPoint);
    scoreValue->SetText(std::to_string(score));
    Obj->SetActive(true);
    // A new hit shows for the whole time again.
    secondsLeft_ = showSeconds;
}

void HitAnalyser::DeactiveObj() {
    secondsLeft_ = 0.0f;
    Obj->SetActive(false);
}

void HitAnalyser::Reflect(TypeBuilder<HitAnalyser>& type) {
    type.Field("Obj", &HitAnalyser::Obj)
        .Field("hitPointName", &HitAnalyser::hitPointName)
        .Field("scoreValue", &HitAnalyser::scoreValue)
        .Field("showSeconds", &HitAnalyser::showSeconds)
        .Method("DeactiveObj", &HitAnalyser::DeactiveObj);
}

}  // namespace ashfront
