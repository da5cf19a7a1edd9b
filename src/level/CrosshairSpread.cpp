/*
 * Turns the held gun's spread angle into a distance on the canvas each frame and places every tick
 * that far out. The player's weapons and view are looked up once in Start; while either is absent
 * the ticks stay where they are.
 */
#include "level/CrosshairSpread.h"

#include <cmath>
#include <numbers>

#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "platform/services/Host.h"

namespace ashfront {

namespace {

float Tangent(float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 180.0f); }

}  // namespace

void CrosshairSpread::Start() {
    if (GameObject* player = ShooterKit::FindPlayer(host().objects())) {
        weapons_ = Ref<WeaponsHolder>(ShooterKit::Weapons(*player));
        look_ = Ref<LookController>(ShooterKit::Look(*player));
    }
}

void CrosshairSpread::Update() {
    const WeaponsHolder* weapons = weapons_.get();
    const LookController* look = look_.get();
    if (!weapons || !look) return;
    const float gap = Gap(weapons->spreadDegrees(), look->fieldOfView(), viewHalfHeight);
    for (const Ref<RectTransform>& held : ticks) {
        RectTransform* tick = held.get();
        if (!tick) continue;
        // A tick turned 90 degrees counter-clockwise points to (-1, 0), so a gap of 13 puts it at
        // (-13, 0).
        const Vector3 out = tick->gameObject().transform().localRotation() * Vector3::Up();
        tick->anchoredPosition = {std::round(out.x * gap), std::round(out.y * gap)};
    }
}

float CrosshairSpread::Gap(float spreadDegrees, float fieldOfView, float viewHalfHeight) {
    // Written as negations so that NaN also gives a gap of 0.
    if (!(spreadDegrees > 0.0f) || !(fieldOfView > 0.0f)) return 0.0f;
    // At 90 degrees of view and a half height of 360, a spread of 2 degrees gives 360 * 0.0349 /
    // 1, rounded to 13.
    return std::round(viewHalfHeight * Tangent(spreadDegrees) / Tangent(fieldOfView * 0.5f));
}

void CrosshairSpread::Reflect(TypeBuilder<CrosshairSpread>& type) {
    type.Field("ticks", &CrosshairSpread::ticks).Field("viewHalfHeight", &CrosshairSpread::viewHalfHeight);
}

}  // namespace ashfront
