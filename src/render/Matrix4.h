#pragma once

#include <array>

#include "platform/math/Affine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ashfront {

// A 4 × 4 transform in OpenGL's column-major layout, as the shaders take it.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 offset);
    // A model's node placement (three rows of rotation, scale and offset) as a full matrix.
    static Matrix4 From(const Affine& placement);
    static Matrix4 Scaling(Vector3 scale);
    static Matrix4 Rotation(const Quaternion& rotation);
    // Position, rotation and scale in one, applied scale first.
    static Matrix4 Placement(Vector3 position, const Quaternion& rotation, Vector3 scale);
    // Vertical field of view in degrees; maps the view's -z onto the screen.
    static Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top);
    // Squeezes the depth a projection gives, -1 to 1, into nearest..farthest of that range, so
    // that two passes can share one depth buffer without clearing it between them.
    static Matrix4 DepthSlice(float nearest, float farthest);
    // The game's world is left-handed with +z ahead; the view turns it into OpenGL's
    // right-handed eye space, which looks down -z.
    static Matrix4 View(Vector3 eye, const Quaternion& rotation);

    Matrix4 operator*(const Matrix4& other) const;
    // Where an affine transform (no projection) takes a point.
    Vector3 TransformPoint(Vector3 point) const {
        return {at(0, 0) * point.x + at(0, 1) * point.y + at(0, 2) * point.z + at(0, 3),
                at(1, 0) * point.x + at(1, 1) * point.y + at(1, 2) * point.z + at(1, 3),
                at(2, 0) * point.x + at(2, 1) * point.y + at(2, 2) * point.z + at(2, 3)};
    }
    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }
};

}  // namespace ashfront
