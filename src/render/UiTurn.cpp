#include "render/UiTurn.h"

#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

namespace {

bool Turned(const Quaternion& rotation) { return std::abs(rotation.w) < 0.99999f; }

// Screen pixels have y down; the rotations are written for y up.
Vector3 Upward(Vector2 screen) { return {screen.x, -screen.y, 0.0f}; }

}  // namespace

std::optional<UiTurn> UiTurn::Of(const GameObject& object, const UiSystem::ScreenRect& rect, const UiSystem& ui) {
    UiTurn turn;
    for (const GameObject* at = &object; at && !at->GetComponent<Canvas>() && turn.count_ < kMostSteps; at = at->parent()) {
        const Quaternion rotation = at->transform().localRotation();
        if (!Turned(rotation)) continue;
        const auto* layout = at->GetComponent<RectTransform>();
        // The object's own place is known; a turned parent's is looked up, which is rare.
        const std::optional<UiSystem::ScreenRect> placed = at == &object ? rect : ui.ScreenRectOf(*at);
        if (!layout || !placed) continue;
        const Vector2 pivot{placed->x + layout->pivot.x * placed->w, placed->y + (1.0f - layout->pivot.y) * placed->h};
        turn.steps_[turn.count_++] = {rotation, Upward(pivot)};
    }
    if (turn.count_ == 0) return std::nullopt;
    return turn;
}

std::array<Vector2, 4> UiTurn::Corners(const UiSystem::ScreenRect& rect) const {
    const Vector2 flat[4] = {{rect.x, rect.y}, {rect.x + rect.w, rect.y}, {rect.x, rect.y + rect.h}, {rect.x + rect.w, rect.y + rect.h}};
    std::array<Vector2, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        Vector3 point = Upward(flat[i]);
        for (std::size_t step = 0; step < count_; ++step) point = steps_[step].pivot + steps_[step].rotation * (point - steps_[step].pivot);
        // Seen straight on: depth drops away.
        corners[i] = {point.x, -point.y};
    }
    return corners;
}

}  // namespace ashfront
