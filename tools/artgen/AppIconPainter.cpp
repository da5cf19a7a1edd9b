#include "AppIconPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ashfront::artgen {

namespace {

constexpr Rgba kAshTop = Rgba::Bytes(38, 40, 46);
constexpr Rgba kAshBottom = Rgba::Bytes(20, 20, 24);
constexpr Rgba kEmber = Rgba::Bytes(232, 132, 44);
constexpr Rgba kEmberCore = Rgba::Bytes(255, 214, 120);
constexpr Rgba kSight = Rgba::Bytes(240, 236, 226);
constexpr Rgba kShadow = Rgba::Bytes(10, 10, 12, 0.75f);
constexpr float kPi = std::numbers::pi_v<float>;

// The maskable icon's launchers cut it to any shape that holds the middle circle of four fifths
// of its width: the sight, whose ring reaches 26 of the grid's 32 from the middle, is drawn at
// this share so that it keeps a margin inside that circle.
constexpr float kMaskableContent = 0.72f;

}  // namespace

AppIconPainter::AppIconPainter(Raster& raster, Shape shape)
    : raster_(raster),
      shape_(shape),
      scale_(static_cast<float>(raster.width()) / 64.0f),
      content_(shape == Shape::Maskable ? kMaskableContent : 1.0f) {}

Point AppIconPainter::At(float x, float y) const {
    return {scale_ * (32.0f + (x - 32.0f) * content_), scale_ * (32.0f + (y - 32.0f) * content_)};
}

std::vector<Point> AppIconPainter::Flame(float factor) const {
    // A teardrop of fire on the sight's middle, pointed above and round below, its tip bent a
    // little to the right as if by a wind.
    std::vector<Point> corners;
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps * 2.0f * kPi;
        const float width = std::sin(t) * std::pow((1.0f - std::cos(t)) / 2.0f, 0.7f);
        const float rise = std::cos(t);
        corners.push_back(At(32.0f + 10.0f * factor * width + 3.0f * factor * std::max(rise, 0.0f),
                             37.0f - 13.0f * factor * rise));
    }
    return corners;
}

void AppIconPainter::Paint() {
    const auto size = static_cast<float>(raster_.width());
    if (shape_ == Shape::Maskable)
        raster_.FillVerticalGradient(0, size, kAshTop, kAshBottom);
    else
        raster_.FillRoundedRect(0, 0, size, size, size * 0.18f, kAshTop, kAshBottom);
    const Point middle = At(32, 34);
    raster_.FillGlow(middle.x, middle.y, S(30), kEmber.WithAlpha(0.55f));

    // The ember under the sight.
    raster_.FillPolygon(Flame(1.0f), kEmber);
    raster_.FillPolygon(Flame(0.55f), kEmberCore);

    // The sight: a ring with four ticks pointing in, and a dot where it aims.
    const Point centre = At(32, 32);
    raster_.FillRing(centre.x, centre.y + S(1), S(21), S(25.5f), kShadow);
    raster_.FillRing(centre.x, centre.y, S(21), S(25), kSight);
    for (const auto& [from, to] : {std::pair{Point{32, 3}, Point{32, 16}}, std::pair{Point{32, 48}, Point{32, 61}},
                                   std::pair{Point{3, 32}, Point{16, 32}}, std::pair{Point{48, 32}, Point{61, 32}}}) {
        raster_.StrokeLine(At(from.x, from.y + 0.8f), At(to.x, to.y + 0.8f), S(4.5f), kShadow);
        raster_.StrokeLine(At(from.x, from.y), At(to.x, to.y), S(3.5f), kSight);
    }
    raster_.FillCircle(centre.x, centre.y, S(2.2f), kSight);
}

}  // namespace ashfront::artgen
