/*
 * Paints the marks laid over a level, each method drawing one whole picture onto the raster given
 * at construction. Most work in units of a 64 grid that the raster's width scales to pixels; the
 * damage arc, the hurt edges and the scope work in shares of the picture's size instead. Later
 * shapes cover earlier ones, so outlines and dark grounds come first and the white parts after
 * them.
 */
#include "HudPainter.h"

#include <cmath>
#include <utility>
#include <vector>

namespace ashfront::artgen {

namespace {

// White takes on a tint exactly when colours are multiplied, while the black shadow stays dark
// under any tint.
constexpr Rgba kWhite = Rgba::Bytes(255, 255, 255);
constexpr Rgba kShadow = Rgba::Bytes(0, 0, 0, 0.55f);
constexpr Rgba kBlack = Rgba::Bytes(0, 0, 0);

}  // namespace

// Taken from the width alone, so the marks on the grid need a square picture: 128 pixels give 2
// per unit.
HudPainter::HudPainter(Raster& raster) : raster_(raster), scale_(static_cast<float>(raster.width()) / 64.0f) {}

void HudPainter::Crosshair() {
    // Twice the dot's radius, which leaves an outline two units wide around it.
    raster_.FillCircle(S(32), S(32), S(4), kShadow);
    raster_.FillCircle(S(32), S(32), S(2), kWhite);
}

void HudPainter::CrosshairTick() {
    // The tick keeps to x = 32, straight above the centre, so turning the picture by quarter turns
    // gives the other three.
    raster_.StrokeLine({S(32), S(6)}, {S(32), S(22)}, S(6), kShadow);
    raster_.StrokeLine({S(32), S(6)}, {S(32), S(22)}, S(3), kWhite);
}

void HudPainter::DamageArc() {
    // A band bowed along a circle whose centre lies below the picture, thickest at the middle.
    const float width = static_cast<float>(raster_.width()), height = static_cast<float>(raster_.height());
    // For 256 x 64 the radius is 230.4 and the centre lies at (128, 240), which puts the arc's top
    // at y = 9.6.
    const float radius = width * 0.9f;
    const Point centre{width * 0.5f, radius + height * 0.15f};
    constexpr int kSteps = 32;
    // The half angle at which the outer edge reaches 46 % of the width to either side, leaving 4 %
    // free at each end. The width cancels out, so it is about 0.54 radians at any size.
    const float half = std::asin(0.46f * width / radius);
    std::vector<Point> outer, inner;
    for (int step = 0; step <= kSteps; ++step) {
        const float t = static_cast<float>(step) / kSteps;
        const float angle = -half + 2.0f * half * t;
        // A fifth of the height at the ends, rising to 0.65 of it in the middle: 12.8 and 41.6
        // pixels at a height of 64.
        const float thickness = height * (0.2f + 0.45f * std::sin(t * 3.14159265f));
        outer.push_back({centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)});
        inner.push_back({centre.x + (radius - thickness) * std::sin(angle), centre.y - (radius - thickness) * std::cos(angle)});
    }
    std::vector<Point> band(outer);
    // The inner edge is added backwards, from right to left, so the outline runs round the band;
    // in forward order it would cross itself.
    band.insert(band.end(), inner.rbegin(), inner.rend());
    raster_.FillPolygon(band, kWhite);
}

void HudPainter::HurtEdges() {
    // Clear in the middle, building up in layers to the corners.
    const float size = static_cast<float>(raster_.width());
    const float centre = size * 0.5f;
    // The rings start at 0.3 to 0.685 of the size and all end beyond the corners, which lie at
    // 0.707. The middle of a side, at 0.5, is covered by six layers and a corner by all twelve.
    for (int layer = 0; layer < 12; ++layer)
        raster_.FillRing(centre, centre, size * (0.3f + 0.035f * static_cast<float>(layer)), size, Rgba::Bytes(255, 255, 255, 0.12f));
}

void HudPainter::HitMarker() {
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            // The signs pick the quadrant. The strokes start nine units out on both axes, which
            // keeps the crosshair's dot clear.
            const Point inner{S(32 + sx * 9), S(32 + sy * 9)}, outer{S(32 + sx * 26), S(32 + sy * 26)};
            raster_.StrokeLine(inner, outer, S(7), kShadow);
            raster_.StrokeLine(inner, outer, S(4), kWhite);
        }
}

void HudPainter::EnemyMarker() {
    raster_.FillRing(S(32), S(32), S(25), S(30), kWhite);
    // The head ends at y = 34 and the shoulders start at 37, so a gap parts the two although both
    // are white.
    raster_.FillCircle(S(32), S(25), S(9), kWhite);
    raster_.FillRoundedRect(S(16), S(37), S(48), S(56), S(9), kWhite);
    // The ring's cross ticks, over the figure's edges.
    for (const auto& [from, to] : {std::pair{Point{32, 0}, Point{32, 8}}, std::pair{Point{32, 56}, Point{32, 64}},
                                   std::pair{Point{0, 32}, Point{8, 32}}, std::pair{Point{56, 32}, Point{64, 32}}})
        raster_.StrokeLine({S(from.x), S(from.y)}, {S(to.x), S(to.y)}, S(3), kWhite);
}

void HudPainter::Radar() {
    raster_.FillCircle(S(32), S(32), S(31), Rgba::Bytes(10, 12, 14, 0.6f));
    raster_.FillRing(S(32), S(32), S(29.5f), S(31.5f), kWhite);
    raster_.FillRing(S(32), S(32), S(19.5f), S(20.2f), Rgba::Bytes(255, 255, 255, 0.35f));
    raster_.FillRing(S(32), S(32), S(9.5f), S(10.2f), Rgba::Bytes(255, 255, 255, 0.35f));
    // The view ahead: a pale wedge up from the centre.
    for (int step = 0; step < 12; ++step) {
        // Dividing by 11 makes the twelve lines reach both sides, x = 15 and x = 49. They crowd
        // together near the centre, so the wedge is strongest there and fades outwards.
        const float t = static_cast<float>(step) / 11.0f;
        raster_.StrokeLine({S(32), S(32)}, {S(32 - 17 + 34 * t), S(6)}, S(1.2f), Rgba::Bytes(255, 255, 255, 0.08f));
    }
    raster_.FillCircle(S(32), S(32), S(2.5f), kWhite);
}

void HudPainter::Scope() {
    const float size = static_cast<float>(raster_.width());
    const float centre = size * 0.5f;
    const float lens = size * 0.47f;
    // The surround: black everywhere outside the lens, the rim a little lighter.
    raster_.FillRing(centre, centre, lens, size, kBlack);
    // Drawn after the surround, because it overlaps the black by a sliver on the outside.
    raster_.FillRing(centre, centre, lens - size * 0.012f, lens + size * 0.004f, Rgba::Bytes(40, 40, 44));
    // The lens darkens towards its edge, in layers that build up to the rim.
    for (int layer = 0; layer < 8; ++layer)
        raster_.FillRing(centre, centre, lens * (0.8f + 0.025f * static_cast<float>(layer)), lens, Rgba::Bytes(0, 0, 0, 0.07f));
    // Duplex reticle: heavy posts from the rim, a fine cross at the middle.
    const float post = size * 0.018f, fine = size * 0.004f, gap = lens * 0.38f;
    // Posts stand below, left and right only; above the centre just the fine line runs up to the
    // rim.
    raster_.FillRect(centre - post, centre + gap, centre + post, centre + lens, kBlack);
    raster_.FillRect(centre - lens, centre - post, centre - gap, centre + post, kBlack);
    raster_.FillRect(centre + gap, centre - post, centre + lens, centre + post, kBlack);
    raster_.FillRect(centre - fine, centre - lens, centre + fine, centre + lens, kBlack);
    raster_.FillRect(centre - lens, centre - fine, centre + lens, centre + fine, kBlack);
    // Range marks on the lower post's way down.
    for (int mark = 1; mark <= 3; ++mark) {
        // The marks sit at quarters of the gap and narrow downwards. A fourth would fall where the
        // post begins.
        const float y = centre + gap * static_cast<float>(mark) / 4.0f;
        const float half = size * (0.012f - 0.002f * static_cast<float>(mark));
        raster_.FillRect(centre - half, y - fine, centre + half, y + fine, kBlack);
    }
    // Last and slightly wider than the fine lines, so the red shows over their crossing.
    raster_.FillCircle(centre, centre, size * 0.006f, Rgba::Bytes(220, 40, 30));
}

}  // namespace ashfront::artgen
