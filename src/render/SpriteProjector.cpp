/*
 * Projects points of the level to pixels, sprite scale and depth through one view-projection
 * matrix. Both lookups first take w from its last row, and give nothing at or before the near
 * plane, which also keeps the divisions by w from meeting zero.
 */
#include "render/SpriteProjector.h"

#include <algorithm>

namespace ashfront {

SpriteProjector::SpriteProjector(const Matrix4& viewProjection, Vector3 eye, Vector2 screen, float nearPlane)
    : viewProjection_(viewProjection), eye_(eye), screen_(screen), near_(nearPlane) {}

// One clip-space component: rows 0 to 2 give x, y and z, row 3 gives w.
float SpriteProjector::Clip(Vector3 p, int row) const {
    const Matrix4& m = viewProjection_;
    return m.at(row, 0) * p.x + m.at(row, 1) * p.y + m.at(row, 2) * p.z + m.at(row, 3);
}

std::optional<Vector2> SpriteProjector::OnScreen(Vector3 point) const {
    const float w = Clip(point, 3);
    if (w <= near_) return std::nullopt;
    // Clip y grows upwards and pixels downwards, hence the flip: y / w of 0.5 on a 720-pixel
    // screen lands at 180.
    return Vector2{(Clip(point, 0) / w + 1.0f) * 0.5f * screen_.x, (1.0f - Clip(point, 1) / w) * 0.5f * screen_.y};
}

std::optional<SpriteProjector::Sprite> SpriteProjector::At(Vector3 point, float radius) const {
    const float w = Clip(point, 3);
    if (w <= near_) return std::nullopt;
    Sprite sprite;
    sprite.pixelsPerMetre = viewProjection_.at(1, 1) / w * 0.5f * screen_.y;
    sprite.at = {(Clip(point, 0) / w + 1.0f) * 0.5f * screen_.x, (1.0f - Clip(point, 1) / w) * 0.5f * screen_.y};
    // Its front, short of the eye: a sprite as close as its own radius is in front of all.
    const Vector3 towardsEye = eye_ - point;
    const float distance = towardsEye.Length();
    const Vector3 front = distance > radius + near_ ? point + towardsEye * (radius / distance) : eye_;
    const float frontW = Clip(front, 3);
    // A front at or before the near plane takes -1, the nearest depth.
    sprite.depth = frontW > near_ ? std::clamp(Clip(front, 2) / frontW, -1.0f, 1.0f) : -1.0f;
    return sprite;
}

}  // namespace ashfront
