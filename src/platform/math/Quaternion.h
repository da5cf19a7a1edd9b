#pragma once

#include "platform/math/Vector3.h"

namespace ashfront {

// A rotation. Euler angles are in degrees and apply z first, then x, then y (y is up), the
// convention every authored scene uses.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Along the shortest arc; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;

    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    float Dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    // Euler angles in degrees, each in 0..360, such that Euler(EulerAngles()) is this rotation.
    Vector3 EulerAngles() const;
};

}  // namespace ashfront
