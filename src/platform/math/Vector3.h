/*
 * Supplies the three-float value type for positions, directions and scales. Operations return new
 * values, except += and -=, which change the object in place. Length, Normalized, Distance and
 * MoveTowards all build on Dot through Length.
 */
#pragma once

#include <cmath>

namespace ashfront {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // Compares components exactly, with no tolerance, so results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float Dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
    // The order of operands sets the sign: Right().Cross(Up()) is (0, 0, 1), which is Forward(),
    // and swapping them gives its negative.
    constexpr Vector3 Cross(Vector3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    constexpr Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(Dot(*this)); }
    Vector3 Normalized() const {
        const float length = Length();
        // Vectors of length 1e-6 or less become zero, which avoids dividing by nothing; callers
        // must expect a result without unit length.
        return length > 1e-6f ? *this / length : Vector3{};
    }

    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

    // Moves from current towards target by at most maxStep, never past the target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
        const Vector3 delta = target - current;
        const float distance = delta.Length();
        // With 10 to go and maxStep 3 it moves 3; with 2 to go it lands exactly on target. The
        // zero test matters when maxStep is negative, where the division below would be 0 / 0.
        if (distance <= maxStep || distance == 0.0f) return target;
        return current + delta / distance * maxStep;
    }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
};

}  // namespace ashfront
