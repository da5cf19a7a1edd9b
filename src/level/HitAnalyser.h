#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/TypeBuilder.h"
#include "platform/ui/Label.h"

namespace ashfront {

// A pop-up that names the part a shot hit and the score it earned.
class HitAnalyser : public Behaviour {
public:
    Ref<GameObject> Obj;
    Ref<Label> hitPointName;
    Ref<Label> scoreValue;

    void OnEnable() override { DeactiveObj(); }
    void OnSetHit(const std::string& HitPoint, int score);
    void DeactiveObj() { Obj->SetActive(false); }

    static void Reflect(TypeBuilder<HitAnalyser>& type);
};

}  // namespace ashfront
