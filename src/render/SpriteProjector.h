#pragma once

#include <optional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "render/Matrix4.h"

namespace ashfront {

// Where things standing in the level land on screen, for the sprites drawn over it in a
// depth-tested pass: their place in pixels, how many pixels a metre spans there, and the depth
// of their front.
class SpriteProjector {
public:
    struct Sprite {
        Vector2 at;
        float pixelsPerMetre;
        float depth;
    };

    SpriteProjector() = default;
    SpriteProjector(const Matrix4& viewProjection, Vector3 eye, Vector2 screen, float nearPlane);

    // A sprite at a point, its front `radius` metres nearer the eye; none behind the camera.
    std::optional<Sprite> At(Vector3 point, float radius) const;
    // A point on screen, none behind the camera.
    std::optional<Vector2> OnScreen(Vector3 point) const;

    Vector3 eye() const { return eye_; }
    Vector2 screen() const { return screen_; }

private:
    float Clip(Vector3 point, int row) const;

    Matrix4 viewProjection_;
    Vector3 eye_;
    Vector2 screen_{1, 1};
    float near_ = 0.05f;
};

}  // namespace ashfront
