#include "render/Frustum.h"

#include <cmath>

namespace ashfront {

Frustum::Frustum(const Matrix4& m) {
    // A point p is inside when -w <= x, y, z <= w for (x, y, z, w) = m p: each bound is the sum or
    // difference of the last row and another (Gribb and Hartmann's planes).
    const auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const std::array<float, 4> w = row(3);
    std::size_t next = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float length = normal.Length();
            const float scale = length > 0.0f ? 1.0f / length : 0.0f;
            planes_[next++] = {normal * scale, (w[3] + sign * a[3]) * scale};
        }
    }
}

bool Frustum::Sees(Vector3 center, float radius) const {
    for (const Plane& plane : planes_)
        if (plane.normal.Dot(center) + plane.offset < -radius) return false;
    return true;
}

}  // namespace ashfront
