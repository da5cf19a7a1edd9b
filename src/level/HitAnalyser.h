#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/TypeBuilder.h"
#include "platform/ui/Label.h"

namespace ashfront {

// A pop-up that names the part a shot hit and the score it earned, and closes by itself a
// moment later.
class HitAnalyser : public Behaviour {
public:
    Ref<GameObject> Obj;
    Ref<Label> hitPointName;
    Ref<Label> scoreValue;
    // How long a read-out stays up, in seconds of game time: a paused game keeps it.
    float showSeconds = 1.5f;

    void OnEnable() override { DeactiveObj(); }
    void Update() override;
    void OnSetHit(const std::string& HitPoint, int score);
    void DeactiveObj();

    static void Reflect(TypeBuilder<HitAnalyser>& type);

private:
    float secondsLeft_ = 0.0f;
};

}  // namespace ashfront
