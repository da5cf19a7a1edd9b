#pragma once

#include <array>
#include <string>

#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Label.h"

namespace ashfront {

// A pop-up that names the part a shot hit and the score it earned, and fades out by itself a
// moment later.
class HitAnalyser : public Behaviour {
public:
    Ref<GameObject> Obj;
    Ref<Label> hitPointName;
    Ref<Label> scoreValue;
    // How long a read-out stays up, in seconds of game time: a paused game keeps it.
    float showSeconds = 1.5f;
    // The last part of that time, over which the pop-up fades out.
    static constexpr float kFadeSeconds = 0.4f;

    void OnEnable() override { DeactiveObj(); }
    void Update() override;
    void OnSetHit(const std::string& HitPoint, int score);
    void DeactiveObj();

    static void Reflect(TypeBuilder<HitAnalyser>& type);

private:
    // The pop-up's panel and its two labels at this share of their authored opacity.
    void SetOpacity(float share);

    float secondsLeft_ = 0.0f;
    // The authored opacities of the panel and the labels, read when the pop-up first shows.
    std::array<float, 3> authoredAlpha_{};
    bool alphaRead_ = false;
};

}  // namespace ashfront
