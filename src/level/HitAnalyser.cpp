#include "level/HitAnalyser.h"

namespace ashfront {

void HitAnalyser::OnSetHit(const std::string& HitPoint, int score) {
    hitPointName->SetText(HitPoint);
    scoreValue->SetText(std::to_string(score));
    Obj->SetActive(true);
}

void HitAnalyser::Reflect(TypeBuilder<HitAnalyser>& type) {
    type.Field("Obj", &HitAnalyser::Obj)
        .Field("hitPointName", &HitAnalyser::hitPointName)
        .Field("scoreValue", &HitAnalyser::scoreValue)
        .Method("DeactiveObj", &HitAnalyser::DeactiveObj);
}

}  // namespace ashfront
