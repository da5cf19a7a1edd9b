/*
 * Plain values handed between the painters and the canvas: a colour whose methods each return a
 * changed copy, and a position. Being constexpr, the colour methods can also build palette
 * constants.
 */
#pragma once

#include <algorithm>

namespace ashfront::artgen {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static constexpr Rgba Bytes(int red, int green, int blue, float alpha = 1.0f) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha};
    }

    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Rgba Mix(const Rgba& other, float t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    // Brighter above 1, darker below; alpha is kept.
    constexpr Rgba Shade(float factor) const {
        // Only the upper end is clamped, so the factor must not be negative; red 0.8 shaded by 1.5
        // stops at 1.
        return {std::min(r * factor, 1.0f), std::min(g * factor, 1.0f), std::min(b * factor, 1.0f), a};
    }
    constexpr Rgba Grey() const {
        const float luma = 0.3f * r + 0.59f * g + 0.11f * b;
        return {luma, luma, luma, a};
    }
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

}  // namespace ashfront::artgen
