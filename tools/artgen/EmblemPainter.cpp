/*
 * Paints the unit badge and the compass by stacking filled shapes from back to front, so the order
 * of the calls decides what shows. Coordinates are written in grid units and turned into pixels by
 * S, with the scale taken from the raster's width. Shield and StarShape work out corner lists from
 * a few numbers, which lets one outline serve for shadow, border and face.
 */
#include "EmblemPainter.h"

#include <cmath>
#include <numbers>

namespace ashfront::artgen {

namespace {

constexpr Rgba kOutline = Rgba::Bytes(20, 20, 24, 0.9f);
constexpr Rgba kOrange = Rgba::Bytes(232, 132, 44);
constexpr Rgba kGoldLight = Rgba::Bytes(255, 226, 130);
constexpr Rgba kGoldDark = Rgba::Bytes(196, 132, 36);
constexpr Rgba kWhite = Rgba::Bytes(250, 250, 250);
constexpr float kPi = std::numbers::pi_v<float>;

// Half of the shield, from the middle of its top edge round to its point, on the 64 grid.
constexpr Point kShieldRightHalf[] = {{32, 6}, {53, 6}, {53, 33}, {50, 42}, {45, 49}, {39, 54}, {32, 59}};
constexpr Point kShieldMiddle{32, 32};

}  // namespace

// A 160-pixel badge gets 2.5 pixels to the unit and a 112-pixel compass 1.75. The height is not
// looked at, so the raster should be square.
EmblemPainter::EmblemPainter(Raster& raster) : raster_(raster), scale_(static_cast<float>(raster.width()) / 64.0f) {}

std::vector<Point> EmblemPainter::Shield(float factor, float drop) const {
    std::vector<Point> corners;
    auto add = [&](float x, float y) {
        // The corner is scaled about the middle first and dropped afterwards, so the drop does not
        // shrink with the factor. With 0.9, the top edge moves from 6 to 8.6 and the point from 59
        // to 56.3.
        corners.push_back({S(kShieldMiddle.x + (x - kShieldMiddle.x) * factor),
                           S(kShieldMiddle.y + (y - kShieldMiddle.y) * factor + drop)});
    };
    for (const Point& corner : kShieldRightHalf) add(corner.x, corner.y);
    // The left half mirrors the right, walked back up from the point.
    for (int i = static_cast<int>(std::size(kShieldRightHalf)) - 2; i >= 0; --i)
        add(2 * kShieldMiddle.x - kShieldRightHalf[i].x, kShieldRightHalf[i].y);
    // There are thirteen corners: seven from the right half and six mirrored ones. The point is
    // not repeated, but the last mirrored corner falls on the first one and closes the outline.
    return corners;
}

void EmblemPainter::StarShape(float cx, float cy, float outer, float inner, const Rgba& colour) {
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        // The first corner points straight up, since y grows downwards, and the rest follow every
        // 36 degrees, even ones outside and odd ones inside.
        const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float radius = i % 2 ? inner : outer;
        corners.push_back({S(cx) + S(radius) * std::cos(angle), S(cy) + S(radius) * std::sin(angle)});
    }
    raster_.FillPolygon(corners, colour);
}

void EmblemPainter::UnitBadge() {
    raster_.FillPolygon(Shield(1.0f, 1.5f), kOutline);
    raster_.FillPolygon(Shield(1.0f), kOrange);
    raster_.FillPolygon(Shield(0.9f), kOrange.Shade(0.7f));
    raster_.FillPolygon(Shield(0.82f), Rgba::Bytes(48, 54, 64));
    raster_.FillGlow(S(32), S(16), S(26), Rgba::Bytes(140, 150, 170, 0.35f));
    // Three sergeant's chevrons under a star.
    for (float y : {31.0f, 38.5f, 46.0f}) {
        // The outline strokes lie one unit lower and are half a unit wider, so they must come
        // before the gold to show as a shadow.
        raster_.StrokeLine({S(20), S(y) + S(1)}, {S(32), S(y + 8) + S(1)}, S(4.5f), kOutline);
        raster_.StrokeLine({S(32), S(y + 8) + S(1)}, {S(44), S(y) + S(1)}, S(4.5f), kOutline);
        raster_.StrokeLine({S(20), S(y)}, {S(32), S(y + 8)}, S(4), kGoldDark);
        raster_.StrokeLine({S(32), S(y + 8)}, {S(44), S(y)}, S(4), kGoldDark);
        raster_.StrokeLine({S(21), S(y - 0.6f)}, {S(32), S(y + 6.8f)}, S(1.4f), kGoldLight);
        raster_.StrokeLine({S(32), S(y + 6.8f)}, {S(43), S(y - 0.6f)}, S(1.4f), kGoldLight);
    }
    StarShape(32, 19.5f, 9, 3.8f, kOutline);
    StarShape(32, 19, 8, 3.3f, kGoldLight);
}

void EmblemPainter::Compass() {
    const Rgba brass = Rgba::Bytes(206, 160, 84);
    raster_.FillCircle(S(32), S(33), S(30), kOutline);
    // The sides are 58 units long and the radius is 29, so this rounded rectangle is a circle that
    // can take two colours.
    raster_.FillRoundedRect(S(3), S(3), S(61), S(61), S(29), brass.Shade(1.25f), brass.Shade(0.6f));
    raster_.FillCircle(S(32), S(32), S(24), Rgba::Bytes(30, 34, 40));
    raster_.FillRing(S(32), S(32), S(22.5f), S(24), brass.Shade(0.5f));
    for (int tick = 0; tick < 16; ++tick) {
        const float angle = static_cast<float>(tick) * kPi / 8;
        const bool cardinal = tick % 4 == 0;
        const float inner = cardinal ? 16.0f : 19.0f;
        // Tick 0 points up and the angle runs clockwise, so tick 4 gives (1, 0), the right-hand
        // side.
        const Point direction{std::sin(angle), -std::cos(angle)};
        raster_.StrokeLine({S(32 + direction.x * inner), S(32 + direction.y * inner)},
                           {S(32 + direction.x * 21.5f), S(32 + direction.y * 21.5f)}, S(cardinal ? 2.2f : 1.2f),
                           Rgba::Bytes(220, 214, 196));
    }
    // The needle: red to the north, pale to the south.
    raster_.FillPolygon({{S(32), S(10)}, {S(37), S(32)}, {S(27), S(32)}}, Rgba::Bytes(214, 58, 52));
    raster_.FillPolygon({{S(27), S(32)}, {S(37), S(32)}, {S(32), S(54)}}, Rgba::Bytes(226, 222, 210));
    // These darker triangles cover the right half of each needle, giving it a ridge, and must
    // follow the full ones.
    raster_.FillPolygon({{S(32), S(10)}, {S(37), S(32)}, {S(32), S(32)}}, Rgba::Bytes(150, 36, 34));
    raster_.FillPolygon({{S(32), S(32)}, {S(37), S(32)}, {S(32), S(54)}}, Rgba::Bytes(170, 166, 156));
    raster_.FillCircle(S(32), S(32), S(3.2f), brass);
    raster_.FillGlow(S(24), S(22), S(16), kWhite.WithAlpha(0.18f));
}

}  // namespace ashfront::artgen
