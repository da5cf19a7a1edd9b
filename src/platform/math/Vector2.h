/*
 * Componentwise arithmetic on two floats, zero by default; Scaled multiplies x by x and y by y,
 * and equality allows no tolerance.
 */
#pragma once

namespace ashfront {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 Scaled(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vector2&) const = default;
};

}  // namespace ashfront
