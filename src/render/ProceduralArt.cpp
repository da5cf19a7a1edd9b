#include "render/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ashfront {

namespace {

constexpr int kSize = 128;

// Paints a white square sprite whose alpha at each point is shape(distance from the centre in
// 0..1 of the radius, x, y in -1..1).
template <class Shape>
std::unique_ptr<GpuTexture> Paint(Shape shape) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4), 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float fy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float alpha = std::clamp(shape(std::sqrt(fx * fx + fy * fy), fx, fy), 0.0f, 1.0f);
            rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    return std::make_unique<GpuTexture>(kSize, kSize, rgba.data());
}

// 1 inside the edge, 0 outside, over one pixel's width.
float Edge(float distance, float radius) { return (radius - distance) * kSize * 0.5f + 0.5f; }

}  // namespace

ProceduralArt::ProceduralArt()
    : disc_(Paint([](float d, float, float) { return Edge(d, 0.98f); })),
      ring_(Paint([](float d, float, float) { return std::min(Edge(d, 0.98f), 1.0f - Edge(d, 0.86f)); })),
      glow_(Paint([](float d, float, float) { return std::pow(std::max(0.0f, 1.0f - d), 2.2f); })),
      flash_(Paint([](float d, float x, float y) {
          const float core = std::pow(std::max(0.0f, 1.0f - d * 2.2f), 1.5f);
          const float rays = std::max(0.0f, 1.0f - std::min(std::abs(x), std::abs(y)) * 9.0f) * std::max(0.0f, 1.0f - d);
          return core + rays * 0.8f + std::pow(std::max(0.0f, 1.0f - d), 3.0f) * 0.4f;
      })),
      smoke_(Paint([](float d, float x, float y) {
          // Billows: the edge swells out and in around the puff, denser towards the middle.
          const float angle = std::atan2(y, x);
          const float edge = 0.82f + 0.1f * std::sin(angle * 5.0f) + 0.06f * std::sin(angle * 9.0f + 1.3f);
          const float body = std::max(0.0f, 1.0f - d / edge);
          return std::pow(body, 0.9f) * (0.85f + 0.15f * std::sin(d * 11.0f + angle * 3.0f));
      })),
      hole_(Paint([](float d, float x, float y) {
          // Broken away unevenly around the rim, as a bullet leaves it.
          const float angle = std::atan2(y, x);
          const float rim = 0.8f + 0.09f * std::sin(angle * 7.0f + 0.6f) + 0.07f * std::sin(angle * 13.0f + 2.1f);
          return Edge(d, rim);
      })),
      shard_(Paint([](float, float x, float y) {
          // A lopsided diamond, longer one way than the other.
          return (0.9f - std::abs(x + 0.15f * y) - std::abs(y) * 1.5f) * kSize * 0.5f + 0.5f;
      })) {}

}  // namespace ashfront
