/*
 * Holds a colour as four floats, opaque white by default; FromBytes divides by 255, so 51 becomes
 * 0.2.
 */
#pragma once

#include <cstdint>

namespace ashfront {

// RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace ashfront
